#pragma once
// The header and the record walk of enhanced metafiles, as plain C++, each record checked as
// formats/MetafileRecords.h says.

#include <cstddef>
#include <cstdint>
#include <optional>

// What an enhanced metafile says about itself once all its records have passed.
struct TEnhancedMetafileInfo {
  // The frame, in hundredths of a millimetre; left < right and top < bottom.
  int32_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
  uint32_t Bytes = 0;  // the metafile's own byte count: what is handed to the system
};

// True when the data begins with the header record of an enhanced metafile.
bool IsEnhancedMetafile(const uint8_t* data, size_t size);

// Checks the whole enhanced metafile at the start of the data; none when any record fails or
// draws too far from the frame.
std::optional<TEnhancedMetafileInfo> CheckEnhancedMetafile(const uint8_t* data, size_t size);
