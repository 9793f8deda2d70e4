/*
 * Picks a picture reader by file extension and checks the headers of icon files and metafiles,
 * working only on strings and byte buffers. FileExtension gives an extension without its dot, the
 * form that RegisteredGraphicKind compares row by row with the PictureFormats table.
 * ChooseIconImage checks the images of an icon directory while it looks for the best one, so a
 * single bad entry refuses the whole file. The functions share no changing state and can be called
 * in any order.
 */
#include "formats/GraphicFormats.h"

#include "formats/BmpFormat.h"
#include "formats/ByteOrder.h"

#include <cstdlib>

namespace {
// Changes only A to Z, so the result does not depend on the locale, as that of tolower would.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameExtension(const std::string& extension, const char* other) {
  size_t i = 0;
  for (; i < extension.size() && other[i]; ++i)
    if (AsciiLower(extension[i]) != AsciiLower(other[i])) return false;
  // Both must end together: "jp" against "jpg" leaves the loop at i = 2 with the g unread, so they
  // differ.
  return i == extension.size() && !other[i];
}

std::string FileExtension(const std::string& path) {
  // Whichever of the three comes last decides: a backslash or colon after the last dot means that
  // the dot belongs to a folder, not to the name.
  const size_t dot = path.find_last_of(".\\:");
  if (dot == std::string::npos || path[dot] != '.') return std::string();
  return path.substr(dot + 1);
}

std::span<const TPictureFormat> PictureFormats() {
  // Static, because the returned span only points at the rows and must stay valid after the call.
  static constexpr TPictureFormat formats[] = {
      {"jpg", gkJpeg, "JPEG Image File"},
      {"jpeg", gkJpeg, "JPEG Image File"},
      {"bmp", gkBitmap, "Bitmaps"},
      {"ico", gkIcon, "Icons"},
      {"emf", gkMetafile, "Enhanced Metafiles"},
      {"wmf", gkMetafile, "Metafiles"},
  };
  return formats;
}

TGraphicKind RegisteredGraphicKind(const std::string& extension) {
  for (const TPictureFormat& format : PictureFormats())
    if (SameExtension(extension, format.Extension)) return format.Kind;
  return gkNone;
}

namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const uint8_t* data, size_t size) {
  if (size < sizeof(kPngSignature)) return false;
  for (size_t i = 0; i < sizeof(kPngSignature); ++i)
    if (data[i] != kPngSignature[i]) return false;
  return true;
}

// An icon's PNG image begins with its header chunk, of a size an icon can have (256 at most).
bool PngIconImageFits(const uint8_t* image, size_t size) {
  // The signature, the chunk's length and type, then its 13 bytes of data: 29 bytes, which cover
  // the width at 16 and the height at 20.
  constexpr size_t kHeaderChunkEnd = 8 + 8 + 13;
  if (size < kHeaderChunkEnd || Be32(image + 8) != 13 || Be32(image + 12) != 0x49484452) return false;  // "IHDR"
  const uint32_t width = Be32(image + 16), height = Be32(image + 20);
  return width >= 1 && width <= 256 && height >= 1 && height <= 256;
}

// An icon's bitmap image: an information header whose height counts two masks, the colour
// one at the header's depth and the transparency one at 1 bit, both inside the image's bytes.
bool BitmapIconImageFits(const uint8_t* image, size_t size) {
  const auto dib = CheckDibHeader(image, size);
  if (!dib || dib->Compression != bcRgb || dib->Height < 2) return false;
  // A 32 x 32 icon states a height of 64, giving 32 rows; at 4 bits a pixel each row takes 16 + 4
  // bytes, so the masks need 640.
  const uint64_t rows = static_cast<uint64_t>(dib->Height) / 2;
  const uint64_t masks = (BmpRowSize(static_cast<uint32_t>(dib->Width), dib->BitsPerPixel) +
                          BmpRowSize(static_cast<uint32_t>(dib->Width), 1)) * rows;
  return dib->HeaderAndTableSize + masks <= size;
}
}  // namespace

std::optional<TIconImageEntry> ChooseIconImage(const uint8_t* data, size_t size, int cx, int cy) {
  constexpr size_t kDirectorySize = 6, kEntrySize = 16, kBitmapHeaderSize = 40;
  if (size < kDirectorySize || Le16(data) != 0 || Le16(data + 2) != 1) return std::nullopt;
  const uint32_t count = Le16(data + 4);
  if (count == 0 || kDirectorySize + kEntrySize * count > size) return std::nullopt;

  std::optional<TIconImageEntry> best;
  uint64_t bestDistance = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* at = data + kDirectorySize + kEntrySize * i;
    TIconImageEntry entry;
    entry.Width = at[0] ? at[0] : 256;
    entry.Height = at[1] ? at[1] : 256;
    entry.BitCount = Le16(at + 6);
    entry.Size = Le32(at + 8);
    entry.Offset = Le32(at + 12);
    // The size is tested first so that size - entry.Size cannot wrap below zero. With two entries
    // the directory ends at byte 38, and no image may start before that.
    if (entry.Offset < kDirectorySize + kEntrySize * count || entry.Size > size || entry.Offset > size - entry.Size)
      return std::nullopt;
    const uint8_t* image = data + entry.Offset;
    if (IsPng(image, entry.Size)) {
      if (!PngIconImageFits(image, entry.Size)) return std::nullopt;
      if (!entry.BitCount) entry.BitCount = 32;
    } else {
      if (entry.Size < kBitmapHeaderSize || Le32(image) != kBitmapHeaderSize) return std::nullopt;
      if (!BitmapIconImageFits(image, entry.Size)) return std::nullopt;
      if (!entry.BitCount) entry.BitCount = Le16(image + 14);
    }
    // Signed 64-bit differences keep an image smaller than the request from wrapping. For 32 x 32,
    // a 16 x 16 and a 48 x 48 image are both 32 away, so the deeper one wins.
    const uint64_t distance = static_cast<uint64_t>(std::abs(static_cast<int64_t>(entry.Width) - cx)) +
                              static_cast<uint64_t>(std::abs(static_cast<int64_t>(entry.Height) - cy));
    if (!best || distance < bestDistance || (distance == bestDistance && entry.BitCount > best->BitCount)) {
      best = entry;
      bestDistance = distance;
    }
  }
  return best;
}

bool IsEnhancedMetafile(const uint8_t* data, size_t size) {
  constexpr uint32_t kHeaderRecord = 1, kSignature = 0x464D4520;  // " EMF"
  constexpr size_t kMinimumHeader = 88;
  return size >= kMinimumHeader && Le32(data) == kHeaderRecord && Le32(data + 4) >= kMinimumHeader &&
         Le32(data + 40) == kSignature;
}

std::optional<TPlaceableHeader> ParsePlaceableHeader(const uint8_t* data, size_t size) {
  constexpr uint32_t kKey = 0x9AC6CDD7;
  constexpr size_t kMetaHeaderSize = 18;
  if (size < kPlaceableHeaderSize + kMetaHeaderSize || Le32(data) != kKey) return std::nullopt;
  uint32_t checksum = 0;
  // The first ten words, key included, are XORed together; the eleventh holds the expected result.
  for (size_t word = 0; word < 10; ++word) checksum ^= Le16(data + 2 * word);
  if (checksum != Le16(data + 20)) return std::nullopt;
  TPlaceableHeader header;
  header.Left = static_cast<int16_t>(Le16(data + 6));
  header.Top = static_cast<int16_t>(Le16(data + 8));
  header.Right = static_cast<int16_t>(Le16(data + 10));
  header.Bottom = static_cast<int16_t>(Le16(data + 12));
  header.Inch = static_cast<uint16_t>(Le16(data + 14));
  // Only equal edges are refused, so a box with Left > Right passes and its width comes out
  // negative.
  if (header.Inch == 0 || header.Left == header.Right || header.Top == header.Bottom) return std::nullopt;
  // The Windows metafile's own header: type 1 (memory) or 2 (disk), nine words long.
  const uint8_t* meta = data + kPlaceableHeaderSize;
  const uint32_t type = Le16(meta), headerWords = Le16(meta + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return std::nullopt;
  return header;
}
