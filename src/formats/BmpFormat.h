#pragma once
// The Windows BMP file format, as plain C++: the layout of the uncompressed files that the
// bitmap class writes, and the reading of the headers of the files that it loads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

constexpr size_t kBmpFileHeaderSize = 14;
constexpr size_t kBmpInfoHeaderSize = 40;

// Compression values of the information header.
enum TBmpCompression : uint32_t {
  bcRgb = 0,
  bcRle8 = 1,
  bcRle4 = 2,
  bcBitFields = 3,
};

// Whether a BMP file can hold pixels of this depth (1, 4, 8, 16, 24 or 32 bits).
bool BmpDepthSupported(uint32_t bitsPerPixel);
// The bytes of one uncompressed row of pixels, padded with zeros to a multiple of 4.
uint64_t BmpRowSize(uint32_t width, uint32_t bitsPerPixel);

// Where everything lies in an uncompressed BMP file of a given size and depth. Rows are stored
// bottom row first; a colour table comes only at 8 bits per pixel or fewer.
struct TBmpLayout {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t BitsPerPixel = 0;
  uint32_t ColorTableEntries = 0;  // 2 to the bits per pixel at 8 or fewer, else 0
  uint32_t RowSize = 0;
  uint32_t ImageSize = 0;    // RowSize * Height
  uint32_t PixelOffset = 0;  // 14 + 40 + 4 * ColorTableEntries
  uint32_t FileSize = 0;     // PixelOffset + ImageSize
};

// The layout for a picture of width x height at a depth of 1, 4, 8, 16, 24 or 32 bits per
// pixel; none when the file would not fit the format's 32-bit sizes.
std::optional<TBmpLayout> MakeBmpLayout(uint32_t width, uint32_t height, uint32_t bitsPerPixel);

// Where rows [firstRow, firstRow + rows) of the picture (0 is the top row) begin in the file:
// they lie together, bottom row first.
uint64_t BmpRowsOffset(const TBmpLayout& layout, uint32_t firstRow, uint32_t rows);

// The rows of a band of about `bandBytes` bytes: at least 1, at most the picture's height.
uint32_t BmpBandRows(const TBmpLayout& layout, size_t bandBytes);

// The file header and the information header of that layout, as they are written.
std::array<uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize> BmpHeaders(const TBmpLayout& layout);

// What the headers of a BMP file say about its picture.
struct TBmpInfo {
  uint32_t HeaderSize = 0;  // 12 (OS/2 core header), 40, 52, 56, 108 or 124
  int32_t Width = 0;
  int32_t Height = 0;  // always positive; TopDown tells the row order
  bool TopDown = false;
  uint32_t BitsPerPixel = 0;
  uint32_t Compression = bcRgb;
  std::array<uint32_t, 3> Masks{};  // red, green, blue for bcBitFields
  uint32_t ColorCount = 0;          // entries of the colour table that the picture uses
  uint32_t ColorOffset = 0;         // where the table starts in the file
  uint32_t ColorEntrySize = 4;      // 3 with the core header
  uint32_t PixelOffset = 0;
  uint32_t PixelSize = 0;  // bytes of pixel data to read from PixelOffset
};

// The bytes at the start of a file that are enough to read its headers and colour table.
constexpr size_t kBmpHeadersMaxSize = kBmpFileHeaderSize + 124 + 12 + 256 * 4;

// True when the data begins with the type "BM".
bool HasBmpSignature(const uint8_t* data, size_t size);

// Reads the headers from the first `size` bytes of a file of `fileSize` bytes; none when they
// do not describe a picture that the file holds whole (a wrong type, an unknown header, a
// depth or compression the format does not have, sizes out of range, pixels past the end).
std::optional<TBmpInfo> ParseBmpHeaders(const uint8_t* data, size_t size, uint64_t fileSize);

// Whether the rows of the picture widen to 32 bits per pixel by WidenBmpRowTo32: uncompressed
// rows of 1, 4, 8, 24 or 32 bits per pixel.
bool BmpWidensTo32(const TBmpInfo& info);

// One stored row of such a picture as a 32-bit raster of the display holds it, `width` pixels:
// blue, green, red, then a 0 for 24-bit pixels and the pixel's own fourth byte for 32-bit ones.
// Pixels of 8 bits or fewer are indices into `colors`, 256 entries of blue, green, red and 0
// (those past the picture's table all 0, as an index past it is black).
void WidenBmpRowTo32(const uint8_t* row, uint32_t width, uint32_t bitsPerPixel, const uint8_t (*colors)[4],
                     uint8_t* target);

// Which of `size` pixels (or rows) stand for `count` samples spread evenly over them: the one
// under each sample's centre, in order. `count` is at most `size`.
std::vector<uint32_t> BmpSamplePositions(uint32_t size, uint32_t count);

// The pixels at `columns` of a stored row of `bitsPerPixel` (1 to 32), one after the other
// from the start of `target`, which holds a stored row of that many pixels (zeroed first).
void PickBmpPixels(const uint8_t* row, uint32_t bitsPerPixel, const std::vector<uint32_t>& columns, uint8_t* target);

// The information header of a device-independent bitmap as metafile records and icon files
// carry it: the header, its masks and colour table in the `size` bytes at `data`.
struct TDibHeader {
  int32_t Width = 0;
  int32_t Height = 0;  // always positive
  uint32_t BitsPerPixel = 0;
  uint32_t Compression = bcRgb;
  uint32_t HeaderAndTableSize = 0;  // where a packed bitmap's pixels start
  uint64_t PixelSize = 0;           // the bytes of pixel data the header asks for
};

// Checks the header: a known size, a width and height not 0, one plane, a depth and
// compression the format has, and its masks and colour table inside the `size` bytes. Colour
// table entries are `colorEntrySize` bytes (4, or 2 for palette indices); the core header's
// are 3. None when the header fails.
std::optional<TDibHeader> CheckDibHeader(const uint8_t* data, size_t size, uint32_t colorEntrySize = 4);
