#pragma once
// The picture file formats that the graphics classes read: the one table of their extensions,
// readers and names, and the headers of icon files and metafiles. Plain C++: no window
// system is needed to choose a reader or to check a header.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum class TGraphicKind { gkNone, gkBitmap, gkJpeg, gkIcon, gkMetafile };
using enum TGraphicKind;

// A picture format the graphics classes read: a file extension, the reader that takes it and
// the name the open dialog gives it. Adding a format is a row here and its reader.
struct TPictureFormat {
  const char* Extension;    // without the dot, in lower case: "jpg"
  TGraphicKind Kind;
  const char* Description;  // "JPEG Image File"
};

// Every format, in the order the open dialog offers them: the most recently registered first.
std::span<const TPictureFormat> PictureFormats();

// The extension of a file path: the text after the last dot of its file name, without the
// dot; empty when the name has no dot ("C:\a.b\name" has none).
std::string FileExtension(const std::string& path);

// Whether two extensions are the same, compared without regard to the letter case of a to z.
bool SameExtension(const std::string& extension, const char* other);

// The kind of the format of an extension (given without its dot), compared without regard to
// letter case; every extension that no format has gives gkNone.
TGraphicKind RegisteredGraphicKind(const std::string& extension);

// Icon files: a directory of images, each a bitmap (or PNG) of its own size and depth.
struct TIconImageEntry {
  uint32_t Width = 0;  // 256 where the directory says 0
  uint32_t Height = 0;
  uint32_t BitCount = 0;
  uint32_t Offset = 0;
  uint32_t Size = 0;
};

// The image of an icon file to show at cx by cy pixels: the one nearest that size, the
// deepest among equally near ones. None when the data is not an icon file: a wrong header,
// no images, or an image that lies outside the data.
std::optional<TIconImageEntry> ChooseIconImage(const uint8_t* data, size_t size, int cx, int cy);

// Metafiles.
// True when the data begins with the header record of an enhanced metafile.
bool IsEnhancedMetafile(const uint8_t* data, size_t size);

// The placeable header that goes before a Windows metafile: its bounding box in metafile
// units and the units per inch.
struct TPlaceableHeader {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint16_t Inch = 0;
};
constexpr size_t kPlaceableHeaderSize = 22;

// The placeable header at the start of the data: the key 9AC6CDD7h, a checksum that matches,
// a non-zero number of units per inch and a bounding box that is not empty; followed by the
// header of a Windows metafile. None otherwise.
std::optional<TPlaceableHeader> ParsePlaceableHeader(const uint8_t* data, size_t size);
