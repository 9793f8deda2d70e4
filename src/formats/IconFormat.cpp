/*
 * Chooses the image of an icon file that best suits a wanted size, checking the images on the way.
 * ChooseIconImage reads the directory, and for each entry IsPng decides which of the two header
 * checks applies. Any failed check ends the search with no result, even when a good image was
 * already found.
 */
#include "formats/IconFormat.h"

#include <cstdlib>

#include "formats/BmpFormat.h"
#include "formats/ByteOrder.h"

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
  constexpr size_t kHeaderChunkEnd = 8 + 8 + 13;
  if (size < kHeaderChunkEnd || Be32(image + 8) != 13 || Be32(image + 12) != 0x49484452) return false;  // "IHDR"
  const uint32_t width = Be32(image + 16), height = Be32(image + 20);
  return width >= 1 && width <= 256 && height >= 1 && height <= 256;
}

// An icon's bitmap image: an information header whose height counts two masks, the colour
// one at the header's depth and the transparency one at 1 bit, both inside the image's bytes.
bool BitmapIconImageFits(const uint8_t* image, size_t size) {
  const auto dib = CheckDibHeader(image, size);
  // A height below 2 would leave no rows once it is halved.
  if (!dib || dib->Compression != bcRgb || dib->Height < 2) return false;
  const uint64_t rows = static_cast<uint64_t>(dib->Height) / 2;
  const uint64_t masks = (BmpRowSize(static_cast<uint32_t>(dib->Width), dib->BitsPerPixel) +
                          BmpRowSize(static_cast<uint32_t>(dib->Width), 1)) *
                         rows;
  return dib->HeaderAndTableSize + masks <= size;
}
}  // namespace

std::optional<TIconImageEntry> ChooseIconImage(const uint8_t* data, size_t size, int cx, int cy) {
  constexpr size_t kDirectorySize = 6, kEntrySize = 16, kBitmapHeaderSize = 40;
  if (size < kDirectorySize || Le16(data) != 0 || Le16(data + 2) != 1) return std::nullopt;
  const uint32_t count = Le16(data + 4);
  // The count is at most 65535, so the directory stays near one megabyte and its size cannot
  // overflow; this must pass before any entry is read.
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
    if (entry.Offset < kDirectorySize + kEntrySize * count || entry.Size > size || entry.Offset > size - entry.Size)
      return std::nullopt;
    const uint8_t* image = data + entry.Offset;
    if (IsPng(image, entry.Size)) {
      if (!PngIconImageFits(image, entry.Size)) return std::nullopt;
      // The directory may leave the depth at 0: a PNG image then counts as 32 bits, while a bitmap
      // gives the depth from its own header.
      if (!entry.BitCount) entry.BitCount = 32;
    } else {
      // The length is tested first, since Le32 reads four bytes of the image.
      if (entry.Size < kBitmapHeaderSize || Le32(image) != kBitmapHeaderSize) return std::nullopt;
      if (!BitmapIconImageFits(image, entry.Size)) return std::nullopt;
      if (!entry.BitCount) entry.BitCount = Le16(image + 14);
    }
    const uint64_t distance = static_cast<uint64_t>(std::abs(static_cast<int64_t>(entry.Width) - cx)) +
                              static_cast<uint64_t>(std::abs(static_cast<int64_t>(entry.Height) - cy));
    // The first entry is taken whatever its distance; later ones must be nearer, or as near and
    // deeper, so of two equal images the earlier stays.
    if (!best || distance < bestDistance || (distance == bestDistance && entry.BitCount > best->BitCount)) {
      best = entry;
      bestDistance = distance;
    }
  }
  return best;
}
