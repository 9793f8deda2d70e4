// The BMP reader's checks: the file and information headers and the colour table against the
// file's size, and the information header alone as metafile records and icons carry it.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formats/BmpFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader looks at the first bytes only; the file's size comes from the file system.
  const size_t head = std::min(size, kBmpHeadersMaxSize);
  if (const auto info = ParseBmpHeaders(data, head, size)) {
    // What the reader then touches: the colour table inside the head, the pixels inside the file.
    if (info->ColorCount) {
      volatile uint8_t last = data[info->ColorOffset + info->ColorCount * info->ColorEntrySize - 1];
      (void)last;
    }
    if (static_cast<uint64_t>(info->PixelOffset) + info->PixelSize > size) __builtin_trap();
  }
  if (size > kBmpFileHeaderSize) {
    if (const auto dib = CheckDibHeader(data + kBmpFileHeaderSize, size - kBmpFileHeaderSize)) {
      volatile uint8_t last = data[kBmpFileHeaderSize + dib->HeaderAndTableSize - 1];
      (void)last;
    }
  }
  return 0;
}
