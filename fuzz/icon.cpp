// The icon reader's checks: the directory and the image it chooses.

#include <cstddef>
#include <cstdint>

#include "formats/IconFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const int side : {16, 32, 48}) {
    if (const auto entry = ChooseIconImage(data, size, side, side)) {
      // The system is handed exactly these bytes: they must lie inside the file.
      if (static_cast<uint64_t>(entry->Offset) + entry->Size > size || entry->Size == 0) __builtin_trap();
      volatile uint8_t last = data[entry->Offset + entry->Size - 1];
      (void)last;
    }
  }
  return 0;
}
