#pragma once
// The headers and the record walk of metafiles, as plain C++. The system's metafile player trusts every record
// it is given: a record of size 0 makes it loop for ever, a handle or a count that lies makes
// it read or write outside its tables. So every record is checked here before any is played:
// its size, that it lies inside the file, that the last one ends the file, and for each kind
// of record that the player is given, the handle indices, counts and offsets it holds.
// Kinds of record not listed here are refused. And the drawing, followed through the mapping
// its records set up, must stay near its frame (see formats/DrawingReach.h).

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

// The placeable header that goes before a Windows metafile: its bounding box in metafile
// units and the units per inch.
struct TPlaceableHeader {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint16_t Inch = 0;
};
constexpr size_t kPlaceableHeaderSize = 22;

// Checks a Windows metafile (its own 18-byte header and its records, without the placeable
// header that goes before it), played with its window on the placeable header's bounding box.
// The result is the metafile's byte count from its header: what is handed to the system. None
// when any record fails or draws too far from the box.
std::optional<size_t> CheckWindowsMetafile(const uint8_t* data, size_t size, const TPlaceableHeader& box);

// The placeable header at the start of the data: the key 9AC6CDD7h, a checksum that matches,
// a non-zero number of units per inch and a bounding box that is not empty; followed by the
// header of a Windows metafile. None otherwise.
std::optional<TPlaceableHeader> ParsePlaceableHeader(const uint8_t* data, size_t size);
