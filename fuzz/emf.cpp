// The enhanced-metafile record walk.

#include <cstddef>
#include <cstdint>

#include "formats/EmfFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!IsEnhancedMetafile(data, size)) return 0;
  if (const auto info = CheckEnhancedMetafile(data, size)) {
    // Bytes may equal size, as the records may fill the input; an empty or inverted frame, say 5
    // to 5, traps.
    if (info->Bytes > size || info->FrameRight <= info->FrameLeft || info->FrameBottom <= info->FrameTop)
      __builtin_trap();
  }
  return 0;
}
