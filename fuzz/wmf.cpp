// The Windows-metafile checks: the placeable header and the record walk after it.

#include <cstddef>
#include <cstdint>

#include "formats/MetafileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto placeable = ParsePlaceableHeader(data, size)) {
    if (placeable->Inch == 0) __builtin_trap();
    if (const auto bytes = CheckWindowsMetafile(data + kPlaceableHeaderSize, size - kPlaceableHeaderSize))
      if (*bytes > size - kPlaceableHeaderSize) __builtin_trap();
  }
  // A metafile without the placeable header goes through the same walk.
  if (const auto bytes = CheckWindowsMetafile(data, size))
    if (*bytes > size) __builtin_trap();
  return 0;
}
