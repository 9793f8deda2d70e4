#pragma once
// The placeable header and the record walk of Windows metafiles, as plain C++, each record
// checked as formats/MetafileRecords.h says.

#include <cstddef>
#include <cstdint>
#include <optional>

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
