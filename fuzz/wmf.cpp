// The Windows-metafile checks: the placeable header and the record walk after it.

#include <cstddef>
#include <cstdint>

#include "formats/WmfFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto placeable = ParsePlaceableHeader(data, size)) {
    if (placeable->Inch == 0) __builtin_trap();
    if (const auto bytes = CheckWindowsMetafile(data + kPlaceableHeaderSize, size - kPlaceableHeaderSize, *placeable))
      if (*bytes > size - kPlaceableHeaderSize) __builtin_trap();
  }
  // A metafile without the placeable header goes through the same walk, on a box of an inch.
  const TPlaceableHeader inch{0, 0, 1440, 1440, 1440};
  if (const auto bytes = CheckWindowsMetafile(data, size, inch))
    if (*bytes > size) __builtin_trap();
  return 0;
}
