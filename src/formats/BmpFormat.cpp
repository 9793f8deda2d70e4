/*
 * Does the arithmetic of BMP files on bytes already in memory. For writing, MakeBmpLayout fixes
 * the sizes and offsets once, and BmpHeaders, BmpRowsOffset and BmpBandRows work from that layout,
 * so headers and rows agree. For reading, ParseBmpHeaders checks the headers against the file's
 * length, after which WidenBmpRowTo32 or PickBmpPixels takes pixels out of single stored rows.
 * CheckDibHeader makes similar checks on a bitmap that has no file header. The functions share no
 * state, and the checking ones answer a refused input with an empty optional.
 */
#include "formats/BmpFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "formats/ByteOrder.h"

namespace {
constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();

// The fields of a DIB header that both its forms hold, as stored: a core header (12 bytes)
// has 16-bit sizes and no compression, colour count or image size. The caller has checked
// that `headerSize` bytes are there, at least 40 for an information header.
struct TDibFields {
  int32_t Width = 0;
  int64_t Height = 0;  // negative for rows stored top first
  uint32_t Planes = 0;
  uint32_t BitsPerPixel = 0;
  uint32_t Compression = bcRgb;
  uint32_t ImageSize = 0;
  uint32_t ColorsUsed = 0;
};

TDibFields ReadDibFields(const uint8_t* header, uint32_t headerSize) {
  TDibFields fields;
  if (headerSize == 12) {
    fields.Width = static_cast<int32_t>(Le16(header + 4));
    // Sign-extended, unlike the width: a stored 0xFFF6 reads as -10, which means ten rows, top
    // first.
    fields.Height = static_cast<int16_t>(Le16(header + 6));
    fields.Planes = Le16(header + 8);
    fields.BitsPerPixel = Le16(header + 10);
  } else {
    fields.Width = static_cast<int32_t>(Le32(header + 4));
    fields.Height = static_cast<int32_t>(Le32(header + 8));
    fields.Planes = Le16(header + 12);
    fields.BitsPerPixel = Le16(header + 14);
    fields.Compression = Le32(header + 16);
    fields.ImageSize = Le32(header + 20);
    fields.ColorsUsed = Le32(header + 32);
  }
  return fields;
}
}  // namespace

bool BmpDepthSupported(uint32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
  }
  return false;
}

uint64_t BmpRowSize(uint32_t width, uint32_t bitsPerPixel) {
  // Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
  // 4 units, so 16 bytes.
  return (static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

std::optional<TBmpLayout> MakeBmpLayout(uint32_t width, uint32_t height, uint32_t bitsPerPixel) {
  if (!BmpDepthSupported(bitsPerPixel)) return std::nullopt;
  TBmpLayout layout;
  layout.Width = width;
  layout.Height = height;
  layout.BitsPerPixel = bitsPerPixel;
  layout.ColorTableEntries = bitsPerPixel <= 8 ? 1u << bitsPerPixel : 0;
  const uint64_t rowSize = BmpRowSize(width, bitsPerPixel);
  const uint64_t imageSize = rowSize * height;
  const uint64_t pixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize + 4ull * layout.ColorTableEntries;
  // Extents above 2^31 - 1 could wrap the products above, so they are refused on their own
  // account; within that limit the 64-bit sums are exact and the comparison with 32 bits can be
  // relied on.
  if (width > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
      height > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) || pixelOffset + imageSize > kMax32)
    return std::nullopt;
  layout.RowSize = static_cast<uint32_t>(rowSize);
  layout.ImageSize = static_cast<uint32_t>(imageSize);
  layout.PixelOffset = static_cast<uint32_t>(pixelOffset);
  layout.FileSize = static_cast<uint32_t>(pixelOffset + imageSize);
  return layout;
}

uint64_t BmpRowsOffset(const TBmpLayout& layout, uint32_t firstRow, uint32_t rows) {
  // Counts the rows below the band, which the file stores before it: with 10 rows, the band of
  // rows 0 to 2 starts after 7 others. The band must end within the picture, or the unsigned
  // subtraction wraps.
  return layout.PixelOffset + static_cast<uint64_t>(layout.Height - firstRow - rows) * layout.RowSize;
}

uint32_t BmpBandRows(const TBmpLayout& layout, size_t bandBytes) {
  // RowSize is 0 only for a picture of no width, where the division has to be avoided.
  const uint64_t rows = layout.RowSize ? bandBytes / layout.RowSize : layout.Height;
  // The upper bound is raised to 1 for a picture of no height, since clamp needs its lower bound
  // not to exceed the upper one.
  return static_cast<uint32_t>(std::clamp<uint64_t>(rows, 1, std::max<uint32_t>(layout.Height, 1)));
}

std::array<uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize> BmpHeaders(const TBmpLayout& layout) {
  std::array<uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize> bytes{};
  uint8_t* file = bytes.data();
  file[0] = 'B';
  file[1] = 'M';
  PutLe32(file + 2, layout.FileSize);
  // Bytes 6 to 9 are the two reserved words, left zero.
  PutLe32(file + 10, layout.PixelOffset);
  uint8_t* info = file + kBmpFileHeaderSize;
  PutLe32(info + 0, kBmpInfoHeaderSize);
  PutLe32(info + 4, layout.Width);
  PutLe32(info + 8, layout.Height);  // positive: the bottom row comes first
  PutLe16(info + 12, 1);
  PutLe16(info + 14, layout.BitsPerPixel);
  PutLe32(info + 16, bcRgb);
  PutLe32(info + 20, layout.ImageSize);
  // Resolutions (24, 28) and important colours (36) stay zero.
  PutLe32(info + 32, layout.ColorTableEntries);
  return bytes;
}

bool HasBmpSignature(const uint8_t* data, size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

std::optional<TBmpInfo> ParseBmpHeaders(const uint8_t* data, size_t size, uint64_t fileSize) {
  // The 4 bytes past the file header hold the information header's size, which must be readable
  // before the rest can be measured.
  if (!HasBmpSignature(data, size) || size < kBmpFileHeaderSize + 4 || size > fileSize) return std::nullopt;
  TBmpInfo info;
  const uint32_t declaredOffset = Le32(data + 10);
  const uint8_t* header = data + kBmpFileHeaderSize;
  info.HeaderSize = Le32(header);
  switch (info.HeaderSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
      break;
    default:
      return std::nullopt;
  }
  // ReadDibFields checks no bounds itself, so the whole header must be present before it is
  // called.
  if (size < kBmpFileHeaderSize + info.HeaderSize) return std::nullopt;

  const TDibFields fields = ReadDibFields(header, info.HeaderSize);
  info.Width = fields.Width;
  info.BitsPerPixel = fields.BitsPerPixel;
  info.Compression = fields.Compression;
  if (info.HeaderSize == 12) info.ColorEntrySize = 3;
  const int64_t height = fields.Height;
  const uint32_t planes = fields.Planes, colorsUsed = fields.ColorsUsed, imageSize = fields.ImageSize;
  // The lowest 32-bit height is refused because its negation does not fit the positive Height
  // field.
  if (planes != 1 || info.Width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min())
    return std::nullopt;
  info.TopDown = height < 0;
  info.Height = static_cast<int32_t>(height < 0 ? -height : height);
  if (!BmpDepthSupported(info.BitsPerPixel)) return std::nullopt;

  uint64_t afterHeader = kBmpFileHeaderSize + info.HeaderSize;
  switch (info.Compression) {
    case bcRgb:
      break;
    case bcRle8:
    case bcRle4:
      // Run-length data is stored bottom row first, at its own depth only.
      if (info.TopDown || info.BitsPerPixel != (info.Compression == bcRle8 ? 8u : 4u)) return std::nullopt;
      break;
    case bcBitFields:
      if (info.BitsPerPixel != 16 && info.BitsPerPixel != 32) return std::nullopt;
      // A 40-byte header has its three masks behind it, which moves the colour table 12 bytes on.
      // The longer headers hold them inside, at offset 40. A core header never gets here, as its
      // compression stays bcRgb.
      if (info.HeaderSize == 40) {
        if (size < afterHeader + 12) return std::nullopt;
        for (int i = 0; i < 3; ++i) info.Masks[i] = Le32(data + afterHeader + 4 * i);
        afterHeader += 12;
      } else {
        for (int i = 0; i < 3; ++i) info.Masks[i] = Le32(header + 40 + 4 * i);
      }
      if (!info.Masks[0] || !info.Masks[1] || !info.Masks[2]) return std::nullopt;
      break;
    default:
      return std::nullopt;
  }

  // Doubles as the test for indexed pixels: 16 entries at 4 bits, 0 above 8 bits. A stored count
  // of 0, or one beyond the full table, means the full table.
  const uint32_t fullTable = info.BitsPerPixel <= 8 ? 1u << info.BitsPerPixel : 0;
  if (info.HeaderSize == 12)
    info.ColorCount = fullTable;
  else if (fullTable)
    info.ColorCount = colorsUsed == 0 || colorsUsed > fullTable ? fullTable : colorsUsed;
  // A table is optional above 8 bits per pixel; it is skipped, never used.
  const uint64_t tableEntries = fullTable ? info.ColorCount : (colorsUsed <= 256 ? colorsUsed : 0);
  info.ColorOffset = static_cast<uint32_t>(afterHeader);
  const uint64_t tableEnd = afterHeader + tableEntries * info.ColorEntrySize;
  // Only a table that the picture uses has to lie within the bytes at hand; a skipped one merely
  // moves the earliest place for the pixels.
  if (info.ColorCount && tableEnd > size) return std::nullopt;

  // The pixels start where the file header says, unless that lies inside the headers.
  const uint64_t pixelOffset = declaredOffset >= tableEnd ? declaredOffset : tableEnd;
  if (pixelOffset >= fileSize) return std::nullopt;
  uint64_t pixelSize;
  if (info.Compression == bcRle8 || info.Compression == bcRle4) {
    // Run-length data has no size computable from width and height, so without a stored size it is
    // taken to run to the end of the file.
    pixelSize = imageSize ? imageSize : fileSize - pixelOffset;
  } else {
    pixelSize = BmpRowSize(static_cast<uint32_t>(info.Width), info.BitsPerPixel) * static_cast<uint64_t>(info.Height);
  }
  // The limit of 32 bits comes before the sum, which therefore cannot wrap, and makes the
  // narrowing below lossless.
  if (pixelSize == 0 || pixelSize > kMax32 || pixelOffset + pixelSize > fileSize) return std::nullopt;
  info.PixelOffset = static_cast<uint32_t>(pixelOffset);
  info.PixelSize = static_cast<uint32_t>(pixelSize);
  return info;
}

// Both 16-bit pixels and pixels with masks are left out, because WidenBmpRowTo32 knows nothing of
// masks and treats any depth other than 32 or up to 8 as three bytes per pixel.
bool BmpWidensTo32(const TBmpInfo& info) { return info.Compression == bcRgb && info.BitsPerPixel != 16; }

void WidenBmpRowTo32(const uint8_t* row, uint32_t width, uint32_t bitsPerPixel, const uint8_t (*colors)[4],
                     uint8_t* target) {
  if (bitsPerPixel == 32) {
    std::memcpy(target, row, static_cast<size_t>(width) * 4);
    return;
  }
  if (bitsPerPixel <= 8) {
    // The leftmost pixel in the high bits of each byte.
    const uint32_t perByte = 8 / bitsPerPixel, mask = (1u << bitsPerPixel) - 1;
    for (uint32_t x = 0; x < width; ++x, target += 4) {
      // The shift binds tighter than the mask. At 4 bits, pixel 0 is shifted by 4 and pixel 1 by
      // 0; at 1 bit, pixel 10 is in byte 1, shifted by 5. `colors` is not bounds-checked, so it
      // needs an entry for each value the depth can hold.
      const uint32_t index = row[x / perByte] >> ((perByte - 1 - x % perByte) * bitsPerPixel) & mask;
      std::memcpy(target, colors[index], 4);
    }
    return;
  }
  for (uint32_t x = 0; x < width; ++x, row += 3, target += 4) {
    target[0] = row[0];
    target[1] = row[1];
    target[2] = row[2];
    target[3] = 0;
  }
}

std::vector<uint32_t> BmpSamplePositions(uint32_t size, uint32_t count) {
  std::vector<uint32_t> positions(count);
  // Sample i has its centre at (2i + 1) / (2 * count) of the way: 4 samples of 10 pixels give 1,
  // 3, 6 and 8. With `count` at most `size` no position repeats, and the last stays below `size`.
  // The 64-bit factors keep the product from wrapping.
  for (uint32_t i = 0; i < count; ++i) positions[i] = static_cast<uint32_t>((2ull * i + 1) * size / (2ull * count));
  return positions;
}

void PickBmpPixels(const uint8_t* row, uint32_t bitsPerPixel, const std::vector<uint32_t>& columns, uint8_t* target) {
  // Whole-byte pixels are copied unchanged, so palette indices and masked 16-bit values keep their
  // meaning.
  if (bitsPerPixel >= 8) {
    const size_t bytes = bitsPerPixel / 8;
    for (size_t i = 0; i < columns.size(); ++i) std::memcpy(target + i * bytes, row + columns[i] * bytes, bytes);
    return;
  }
  // Pixels of 1 or 4 bits, the leftmost in the high bits of each byte.
  const uint32_t perByte = 8 / bitsPerPixel, mask = (1u << bitsPerPixel) - 1;
  // The loop ORs bits into the target, so old contents would show through. Only bytes that receive
  // pixels are cleared, not the padding of the row.
  std::memset(target, 0, (columns.size() * bitsPerPixel + 7) / 8);
  for (size_t i = 0; i < columns.size(); ++i) {
    const uint32_t from = columns[i];
    const uint32_t value = row[from / perByte] >> ((perByte - 1 - from % perByte) * bitsPerPixel) & mask;
    // Puts the value at the place of the new index i, not the old column: at 1 bit, sample 9 goes
    // to byte 1, shifted left by 6.
    target[i / perByte] |= static_cast<uint8_t>(value << ((perByte - 1 - i % perByte) * bitsPerPixel));
  }
}

std::optional<TDibHeader> CheckDibHeader(const uint8_t* data, size_t size, uint32_t colorEntrySize) {
  if (size < 12) return std::nullopt;
  const uint32_t headerSize = Le32(data);
  if (headerSize == 12) {
    // Only the default entry size is replaced by the core header's 3; a size of 2, for palette
    // indices, stands.
    if (colorEntrySize == 4) colorEntrySize = 3;
  } else if (headerSize < kBmpInfoHeaderSize || headerSize > size) {
    return std::nullopt;
  }
  const TDibFields fields = ReadDibFields(data, headerSize);
  TDibHeader dib;
  dib.Width = fields.Width;
  dib.BitsPerPixel = fields.BitsPerPixel;
  dib.Compression = fields.Compression;
  const int64_t height = fields.Height;
  const uint32_t planes = fields.Planes, colorsUsed = fields.ColorsUsed, imageSize = fields.ImageSize;
  if (headerSize > size || planes != 1 || dib.Width <= 0 || height == 0 ||
      height == std::numeric_limits<int32_t>::min() || !BmpDepthSupported(dib.BitsPerPixel))
    return std::nullopt;
  const bool topDown = height < 0;
  dib.Height = static_cast<int32_t>(topDown ? -height : height);

  uint64_t afterHeader = headerSize;
  switch (dib.Compression) {
    case bcRgb:
      dib.PixelSize =
          BmpRowSize(static_cast<uint32_t>(dib.Width), dib.BitsPerPixel) * static_cast<uint64_t>(dib.Height);
      break;
    case bcRle8:
    case bcRle4:
      // No file length is known here to stand in for a missing size, so run-length data must state
      // its own.
      if (topDown || dib.BitsPerPixel != (dib.Compression == bcRle8 ? 8u : 4u) || imageSize == 0) return std::nullopt;
      dib.PixelSize = imageSize;
      break;
    case bcBitFields:
      if (dib.BitsPerPixel != 16 && dib.BitsPerPixel != 32) return std::nullopt;
      // Makes room for the three masks behind a 40-byte header; their values are not read here.
      if (headerSize == kBmpInfoHeaderSize) afterHeader += 12;
      dib.PixelSize =
          BmpRowSize(static_cast<uint32_t>(dib.Width), dib.BitsPerPixel) * static_cast<uint64_t>(dib.Height);
      break;
    default:
      return std::nullopt;
  }
  const uint32_t fullTable = dib.BitsPerPixel <= 8 ? 1u << dib.BitsPerPixel : 0;
  // Stricter than ParseBmpHeaders, which cuts an excessive count down to the full table.
  if (fullTable && colorsUsed > fullTable) return std::nullopt;
  // A colour count above 8 bits per pixel still takes up room before the pixels and is counted.
  // For a 40-byte header at 8 bits with a count of 0, the pixels start at 40 + 256 * 4 = 1064.
  const uint64_t entries = headerSize == 12 ? fullTable : colorsUsed ? colorsUsed : fullTable;
  const uint64_t tableEnd = afterHeader + entries * colorEntrySize;
  // Only the header and table must fit in `size`; PixelSize is what the header asks for, and
  // whether that many bytes exist is left to the caller.
  if (tableEnd > size || dib.PixelSize > kMax32) return std::nullopt;
  dib.HeaderAndTableSize = static_cast<uint32_t>(tableEnd);
  return dib;
}
