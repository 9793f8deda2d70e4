/*
 * Checks the BMP code from both sides: layouts are worked out from a width, height and depth,
 * turned into header bytes, and parsed back, while damaged or hand-built headers must be refused.
 * Most files start as FileOf of a layout or as OnePixelFile, get single fields overwritten at
 * fixed offsets, and go through Parse. Headers without the 14-byte file header go to
 * CheckDibHeader instead. The last tests leave headers aside and check rows of pixels: widening
 * them to 32 bits, choosing sample columns and copying the chosen pixels.
 */
#include "formats/BmpFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "support/BitmapFileHeaders.h"
#include "support/LittleEndian.h"

namespace {
// Copies the bytes because header fields such as those at 2 and 10 are not aligned for a 32-bit
// read. The result is in the machine's own byte order, so the expected values hold on a
// little-endian machine.
uint32_t At32(const uint8_t* data, size_t offset) {
  uint32_t value;
  std::memcpy(&value, data + offset, 4);
  return value;
}
uint16_t At16(const uint8_t* data, size_t offset) {
  uint16_t value;
  std::memcpy(&value, data + offset, 2);
  return value;
}

// A whole file of the layout, pixels zero, colour table zero.
std::vector<uint8_t> FileOf(const TBmpLayout& layout) {
  // The file is as long as the layout says, so a layout with a wrong FileSize would show up when
  // its headers are parsed back.
  const auto headers = BmpHeaders(layout);
  std::vector<uint8_t> file(layout.FileSize, 0);
  std::memcpy(file.data(), headers.data(), headers.size());
  return file;
}

// Hands over at most kBmpHeadersMaxSize bytes but the size of the whole file, as a reader does
// that has loaded only the start. The parser must therefore judge the pixels by the size and never
// by the bytes it holds.
std::optional<TBmpInfo> Parse(const std::vector<uint8_t>& file) {
  return ParseBmpHeaders(file.data(), std::min(file.size(), kBmpHeadersMaxSize), file.size());
}
}  // namespace

// The first three fields go into MakeBmpLayout and the other five are what must come out. Table
// counts colour entries, not bytes; the remaining results are in bytes.
struct LayoutCase {
  uint32_t Width, Height, Bits;
  uint32_t RowSize, Table, Image, Offset, FileSize;
};

class BmpLayoutTable : public testing::TestWithParam<LayoutCase> {};

// ASSERT_TRUE ends the case when no layout comes back, since the lines after it read through the
// optional.
TEST_P(BmpLayoutTable, RowsArePaddedAndTheTableComesOnlyAtEightBitsOrFewer) {
  const LayoutCase c = GetParam();
  const auto layout = MakeBmpLayout(c.Width, c.Height, c.Bits);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->RowSize, c.RowSize);
  EXPECT_EQ(layout->ColorTableEntries, c.Table);
  EXPECT_EQ(layout->ImageSize, c.Image);
  EXPECT_EQ(layout->PixelOffset, c.Offset);
  EXPECT_EQ(layout->FileSize, c.FileSize);
}

// Rows are rounded up to 4 bytes and a table entry takes 4. For 7 x 5 at 24 bits, 21 bytes become
// 24, five rows make 120, and 54 bytes of headers bring the file to 174. For 33 x 2 at 1 bit, 5
// bytes become 8, the table of 2 entries moves the pixels to 62, and the file ends at 78.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpLayoutTable,
    testing::Values(LayoutCase{3000, 2000, 32, 12000, 0, 24000000, 54, 24000054},
                    LayoutCase{7, 5, 24, 24, 0, 120, 54, 174}, LayoutCase{3, 2, 16, 8, 0, 16, 54, 70},
                    LayoutCase{10, 3, 8, 12, 256, 36, 1078, 1114}, LayoutCase{5, 1, 4, 4, 16, 4, 118, 122},
                    LayoutCase{33, 2, 1, 8, 2, 16, 62, 78}, LayoutCase{1, 1, 32, 4, 0, 4, 54, 58}));

// 15 and 0 are not depths of the format. The third picture would need 40000 * 40000 * 4 =
// 6,400,000,000 bytes, more than the 32-bit size fields can express.
TEST(BmpLayout, RefusesDepthsAndSizesTheFormatCannotHold) {
  EXPECT_FALSE(MakeBmpLayout(10, 10, 15));
  EXPECT_FALSE(MakeBmpLayout(10, 10, 0));
  EXPECT_FALSE(MakeBmpLayout(40000, 40000, 32));  // over 4 GB of pixels
}

// Bands of rows: whole rows of about the bytes asked for, never none and never more than the
// picture; each band's rows lie together in the file, the top band last.
TEST(BmpLayout, BandsOfRowsAndWhereTheyLie) {
  const auto layout = MakeBmpLayout(1000, 1200, 32);  // rows of 4000 bytes
  ASSERT_TRUE(layout);
  // 2,097,152 bytes divided by rows of 4000 give 524.3, rounded down to whole rows. In the next
  // two checks the quotient is 0, raised to 1, and 26214, lowered to the 1200 rows there are.
  EXPECT_EQ(BmpBandRows(*layout, 2u << 20), 524u);
  EXPECT_EQ(BmpBandRows(*layout, 100), 1u);            // a row larger than the band
  EXPECT_EQ(BmpBandRows(*layout, 100u << 20), 1200u);  // a band larger than the picture
  // Rows are counted from the top of the picture but stored from the bottom, so the offset skips
  // the rows below the band: 1200 - 524 = 676 rows, or 2,704,000 bytes after the headers. The band
  // from row 1048 has nothing below it and starts right at 54.
  EXPECT_EQ(BmpRowsOffset(*layout, 0, 524), 54u + (1200u - 524u) * 4000u);
  EXPECT_EQ(BmpRowsOffset(*layout, 1048, 152), 54u);
  const auto huge = MakeBmpLayout(20000, 15000, 32);  // 1.2 GB: offsets past 2^31
  ASSERT_TRUE(huge);
  EXPECT_EQ(BmpRowsOffset(*huge, 0, 26), 54u + (15000ull - 26) * 80000u);
}

// Offsets are those of the file: 14 bytes of file header, then the 40-byte information header
// starting at 14. The 8-bit picture is chosen so that the colour table takes part in the pixel
// offset and the colour count.
TEST(BmpLayout, HeadersCarryEveryFieldOfTheLayout) {
  const auto layout = MakeBmpLayout(7, 5, 8);
  ASSERT_TRUE(layout);
  const auto h = BmpHeaders(*layout);
  EXPECT_EQ(h[0], 'B');
  EXPECT_EQ(h[1], 'M');
  EXPECT_EQ(At32(h.data(), 2), layout->FileSize);
  EXPECT_EQ(At32(h.data(), 6), 0u);  // both reserved words
  EXPECT_EQ(At32(h.data(), 10), 14u + 40u + 1024u);
  EXPECT_EQ(At32(h.data(), 14), 40u);
  EXPECT_EQ(At32(h.data(), 18), 7u);
  EXPECT_EQ(At32(h.data(), 22), 5u);  // positive: bottom row first
  EXPECT_EQ(At16(h.data(), 26), 1u);
  EXPECT_EQ(At16(h.data(), 28), 8u);
  EXPECT_EQ(At32(h.data(), 30), 0u);  // uncompressed
  EXPECT_EQ(At32(h.data(), 34), layout->ImageSize);
  EXPECT_EQ(At32(h.data(), 38), 0u);
  EXPECT_EQ(At32(h.data(), 42), 0u);
  // The count of colours used is written out in full, although the format also lets 0 stand for a
  // complete table.
  EXPECT_EQ(At32(h.data(), 46), 256u);
  EXPECT_EQ(At32(h.data(), 50), 0u);
}

// A width of 13 needs padding at five of the six depths, so PixelSize agrees only if parser and
// layout round rows alike. At 24 bits, 39 bytes become 40 and six rows make 240.
TEST(BmpHeaders, ReadBackWhatTheLayoutWrites) {
  for (uint32_t bits : {1u, 4u, 8u, 16u, 24u, 32u}) {
    const auto layout = MakeBmpLayout(13, 6, bits);
    ASSERT_TRUE(layout);
    const auto info = Parse(FileOf(*layout));
    ASSERT_TRUE(info) << bits;
    EXPECT_EQ(info->Width, 13);
    EXPECT_EQ(info->Height, 6);
    EXPECT_FALSE(info->TopDown);
    EXPECT_EQ(info->BitsPerPixel, bits);
    EXPECT_EQ(info->ColorCount, layout->ColorTableEntries);
    EXPECT_EQ(info->PixelOffset, layout->PixelOffset);
    EXPECT_EQ(info->PixelSize, layout->ImageSize);
  }
}

TEST(BmpHeaders, TellTopDownRowsAndBitFields) {
  auto file = FileOf(*MakeBmpLayout(4, 3, 16));
  const int32_t topDown = -3;
  // The sign of the height carries the row order. The parser has to split it into the TopDown flag
  // and a positive Height, so callers can use Height as a count of rows.
  Put32At(file, 22, topDown);
  auto info = Parse(file);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->TopDown);
  EXPECT_EQ(info->Height, 3);

  // Bit fields after a 40-byte header: three masks, then the pixels.
  std::vector<uint8_t> fields(14 + 40 + 12 + 8 * 3, 0);
  // The copied headers still hold the height of -3; what changes is the compression, the pixel
  // offset and the masks. The masks take the 12 bytes right after the headers, which moves the
  // pixels from 54 to 66.
  std::memcpy(fields.data(), file.data(), 54);
  const uint32_t compression = 3, offset = 14 + 40 + 12, masks[3] = {0xF800, 0x07E0, 0x001F};
  Put32At(fields, 30, compression);
  Put32At(fields, 10, offset);
  for (size_t i = 0; i < 3; ++i) Put32At(fields, 54 + 4 * i, masks[i]);
  info = Parse(fields);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Compression, bcBitFields);
  EXPECT_EQ(info->Masks[0], 0xF800u);
  EXPECT_EQ(info->Masks[2], 0x001Fu);
  EXPECT_EQ(info->PixelOffset, offset);
}

TEST(BmpHeaders, PixelsStartWhereTheFileHeaderSays) {
  const auto layout = *MakeBmpLayout(7, 5, 24);
  auto file = FileOf(layout);
  // The 16 bytes also lengthen the file, so the pixels still fit: 70 + 120 = 190, the new size.
  // PixelSize must stay 120, taken from the dimensions and not from what lies between the headers
  // and the end.
  file.insert(file.begin() + 54, 16, 0);  // a gap between the headers and the pixels
  const uint32_t offset = 54 + 16;
  Put32At(file, 10, offset);
  auto info = Parse(file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->PixelOffset, offset);
  EXPECT_EQ(info->PixelSize, layout.ImageSize);
  // An offset inside the headers is taken as their end; one past the end of the file fails.
  const uint32_t inside = 20, past = static_cast<uint32_t>(file.size());
  Put32At(file, 10, inside);
  info = Parse(file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->PixelOffset, 54u);
  // This offset equals the file size, the first position with no byte behind it, so not one row
  // could be read.
  Put32At(file, 10, past);
  EXPECT_FALSE(Parse(file));
}

TEST(BmpHeaders, RefuseWhatIsNotAWholeBitmap) {
  const auto good = FileOf(*MakeBmpLayout(7, 5, 24));
  // Bytes gives the width of the field to overwrite. It matters for neighbours: four bytes written
  // at 26 for the planes would also wipe out the depth at 28.
  struct Spoil {
    const char* What;
    size_t Offset;
    uint32_t Value;
    int Bytes;
  };
  const Spoil spoils[] = {
      {"type", 0, 'G' | 'I' << 8, 2}, {"header size", 14, 64, 4},
      {"width 0", 18, 0, 4},          {"height 0", 22, 0, 4},
      {"planes", 26, 2, 2},           {"depth", 28, 7, 2},
      {"compression", 30, 4, 4},      {"run-length at 24 bits", 30, 1, 4},
  };
  for (const Spoil& spoil : spoils) {
    // Starts again from the whole file each time, so a refusal can come from the one spoiled field
    // alone.
    auto file = good;
    if (spoil.Bytes == 2)
      Put16At(file, spoil.Offset, spoil.Value);
    else
      Put32At(file, spoil.Offset, spoil.Value);
    EXPECT_FALSE(Parse(file)) << spoil.What;
  }
  // The pixels end exactly at the file's end, 54 + 120 = 174. One byte less is enough to put them
  // outside.
  auto cut = good;
  cut.pop_back();
  EXPECT_FALSE(Parse(cut)) << "pixels past the end";
  EXPECT_FALSE(HasBmpSignature(reinterpret_cast<const uint8_t*>("B"), 1));
  EXPECT_TRUE(HasBmpSignature(good.data(), good.size()));
}

namespace {
// A BMP file of a 1 x 1 picture: the file header, an information header of `headerSize` bytes
// (its fields as given, the rest 0), then `after` bytes of 0; bfOffBits points past the headers.
std::vector<uint8_t> OnePixelFile(uint32_t headerSize, uint16_t bits, uint32_t compression, size_t after,
                                  uint32_t colorsUsed = 0) {
  // The fields written below reach up to byte 50, so headerSize has to be at least 36 when `after`
  // is 0. For a 40-byte header, masks and a colour table have to find their room in `after`.
  std::vector<uint8_t> file(14 + headerSize + after, 0);
  file[0] = 'B';
  file[1] = 'M';
  const uint32_t offset = 14 + headerSize, one = 1;
  Put32At(file, 10, offset);
  Put32At(file, 14, headerSize);
  Put32At(file, 18, one);
  Put32At(file, 22, one);
  file[26] = 1;
  Put16At(file, 28, bits);
  Put32At(file, 30, compression);
  Put32At(file, 46, colorsUsed);
  return file;
}

// The file with its information header's size changed, the bytes as they are.
std::vector<uint8_t> LongerHeader(std::vector<uint8_t> file, uint32_t headerSize) {
  // Changing the size alone makes the header claim bytes that the file may not have; nothing is
  // added to back the claim.
  Put32At(file, 14, headerSize);
  return file;
}

// A device-independent header (no file header) with its height negative: rows top down.
std::vector<uint8_t> TopDown(std::vector<uint8_t> dib) {
  const int32_t height = -1;
  // Without the file header each field lies 14 bytes earlier, so the height is at 8 instead of 22
  // and the width at 4 instead of 18.
  Put32At(dib, 8, static_cast<uint32_t>(height));
  return dib;
}

// A device-independent header of width x height.
std::vector<uint8_t> Sized(std::vector<uint8_t> dib, uint32_t width, uint32_t height) {
  Put32At(dib, 4, width);
  Put32At(dib, 8, height);
  return dib;
}

// Writes bytes 54 to 65, so the file needs at least 12 bytes after its 40-byte header. Callers
// give 16, which leaves 4 for the row of one pixel.
std::vector<uint8_t> WithMasks(std::vector<uint8_t> file, uint32_t red, uint32_t green, uint32_t blue) {
  const uint32_t masks[3] = {red, green, blue};
  for (size_t i = 0; i < 3; ++i) Put32At(file, 54 + 4 * i, masks[i]);
  return file;
}
}  // namespace

TEST(BmpHeaders, RefuseHeadersThatTheFileDoesNotHoldOrTheFormatHasNot) {
  // Apart from the field it names, a case is given enough room where that could matter. The 7-bit
  // file has 1024 bytes to spare, so its refusal cannot be put down to missing bytes.
  const struct {
    const char* Name;
    std::vector<uint8_t> File;
  } cases[] = {
      {"a 108-byte header past the end of the file", LongerHeader(OnePixelFile(40, 16, bcBitFields, 0), 108)},
      {"a depth the format has not, in a file large enough for it", OnePixelFile(40, 7, bcRgb, 1024)},
      {"bit fields at 24 bits", WithMasks(OnePixelFile(40, 24, bcBitFields, 16), 0xFF0000, 0xFF00, 0xFF)},
      {"bit fields whose masks lie past the end of the file", OnePixelFile(40, 16, bcBitFields, 2)},
      {"bit fields with a mask of 0", WithMasks(OnePixelFile(40, 16, bcBitFields, 16), 0xF800, 0, 0x1F)},
  };
  for (const auto& c : cases) EXPECT_FALSE(Parse(c.File)) << c.Name;
  // Each mask of the three must be there.
  for (const auto& masks : {std::array<uint32_t, 3>{0, 0x07E0, 0x1F}, std::array<uint32_t, 3>{0xF800, 0x07E0, 0}})
    EXPECT_FALSE(Parse(WithMasks(OnePixelFile(40, 16, bcBitFields, 16), masks[0], masks[1], masks[2])))
        << masks[0] << " " << masks[2];
  // The same bit fields with three masks are a picture.
  EXPECT_TRUE(Parse(WithMasks(OnePixelFile(40, 16, bcBitFields, 16), 0xF800, 0x07E0, 0x1F)));
  // A colour table must lie in the bytes read, whatever the file holds after them.
  const auto paletted = OnePixelFile(40, 8, bcRgb, 1024 + 4);
  EXPECT_TRUE(Parse(paletted));
  // The table of 256 entries ends at 54 + 1024 = 1078, but 154 bytes hold just 25 entries, and
  // reading on would leave the buffer.
  EXPECT_FALSE(ParseBmpHeaders(paletted.data(), 154, paletted.size()));
}

// Run-length pictures take their pixels' size from the image size field, not from their width
// and height: those are checked for themselves.
TEST(BmpHeaders, RefuseRunLengthPicturesOfNoSizeOrStoredTopDown) {
  const auto runLength = [](int32_t width, int32_t height) {
    auto file = OnePixelFile(40, 8, bcRle8, 1024 + 16);
    Put32At(file, 18, static_cast<uint32_t>(width));
    Put32At(file, 22, static_cast<uint32_t>(height));
    // The size field matches the 16 bytes that follow the 1024-byte table, so the pixel data fits
    // whatever the dimensions say.
    Put32At(file, 34, 16);
    return file;
  };
  EXPECT_TRUE(Parse(runLength(1, 1)));
  EXPECT_FALSE(Parse(runLength(0, 1))) << "width 0";
  EXPECT_FALSE(Parse(runLength(-1, 1))) << "a negative width";
  EXPECT_FALSE(Parse(runLength(1, 0))) << "height 0";
  EXPECT_FALSE(Parse(runLength(1, -1))) << "rows top down";
}

TEST(BmpHeaders, RefuseWhatTheBytesReadCannotHoldOrTheirFileIsShorterThan) {
  const auto good = FileOf(*MakeBmpLayout(1, 1, 24));
  ASSERT_TRUE(Parse(good));
  // The type and no room for the header's size.
  const std::vector<uint8_t> typeOnly(good.begin(), good.begin() + 17);
  // 17 bytes hold the file header and three of the four bytes of the next header's size.
  EXPECT_FALSE(ParseBmpHeaders(typeOnly.data(), typeOnly.size(), typeOnly.size()));
  // More bytes read than the file is said to hold, though its pixels end within it.
  auto longer = good;
  longer.resize(good.size() + 8, 0);
  // The pixels end at 58 and the file is said to hold 62 bytes, yet 66 were passed in. The two
  // sizes contradict each other, and that alone is a refusal.
  EXPECT_FALSE(ParseBmpHeaders(longer.data(), longer.size(), good.size() + 4));
  // Pixels of more than 4 GB, in a file said to be that large.
  auto huge = FileOf(*MakeBmpLayout(1, 1, 32));
  Put32At(huge, 18, 40000);
  Put32At(huge, 22, 40000);
  // 40000 * 40000 * 4 bytes would fit in the 8 GB claimed, but in 32 bits the product wraps to
  // 2,105,032,704 and would pass for a reasonable size.
  EXPECT_FALSE(ParseBmpHeaders(huge.data(), huge.size(), uint64_t{8} << 30));
}

TEST(DibHeaders, AreCheckedAgainstTheBytesTheyComeIn) {
  const auto header = [](uint32_t size, uint16_t bits, uint32_t compression, size_t bytes, uint32_t colorsUsed = 0,
                         uint32_t imageSize = 4) {
    // The file's headers without the file header.
    std::vector<uint8_t> file = OnePixelFile(size, bits, compression, 0, colorsUsed);
    Put32At(file, 34, imageSize);
    std::vector<uint8_t> dib(file.begin() + 14, file.end());
    // `bytes` is the full length of the result: zeros are added for the masks or the colour table,
    // and a small value leaves the table incomplete.
    dib.resize(bytes, 0);
    return dib;
  };
  const std::vector<uint8_t> core = CoreHeaderIn(12 + 768, 1, 1, 8);
  // HeaderAndTableSize is compared for valid cases only. The valid ones end where the table or
  // masks end, so the check needs no pixel bytes behind them. The case with 300 colours has room
  // for them all and fails on the limit of 16.
  const struct {
    const char* Name;
    std::vector<uint8_t> Dib;
    bool Valid;
    uint32_t HeaderAndTableSize;
  } cases[] = {
      {"8 bytes", std::vector<uint8_t>{12, 0, 0, 0, 1, 0, 1, 0}, false, 0},
      {"a core header with a table of 3-byte entries", core, true, 780},
      {"run-length data of no size", header(40, 8, bcRle8, 40 + 1024, 0, 0), false, 0},
      {"run-length data of its size", header(40, 8, bcRle8, 40 + 1024, 0, 4), true, 40 + 1024},
      {"run-length data of 8 bits at 4 bits a pixel", header(40, 4, bcRle8, 40 + 64, 0, 4), false, 0},
      {"run-length data stored top down", TopDown(header(40, 8, bcRle8, 40 + 1024, 0, 4)), false, 0},
      {"pixels of more than 4 GB", Sized(header(40, 32, bcRgb, 40), 40000, 40000), false, 0},
      {"bit fields at 24 bits", header(40, 24, bcBitFields, 52), false, 0},
      {"bit fields: the masks after a 40-byte header", header(40, 16, bcBitFields, 52), true, 52},
      {"more colours used than 4 bits have", header(40, 4, bcRgb, 40 + 1200, 300), false, 0},
      {"a colour table past its bytes", header(40, 8, bcRgb, 100), false, 0},
  };
  for (const auto& c : cases) {
    const auto dib = CheckDibHeader(c.Dib.data(), c.Dib.size());
    ASSERT_EQ(dib.has_value(), c.Valid) << c.Name;
    if (dib) {
      EXPECT_EQ(dib->HeaderAndTableSize, c.HeaderAndTableSize) << c.Name;
    }
  }
}

TEST(BmpHeaders, ReadTheCoreHeaderWithThreeByteColours) {
  // At 8 bits, three pixels are padded to 4 bytes, which gives the two rows their 8 bytes after
  // the table of 768.
  std::vector<uint8_t> file(14 + 12 + 3 * 256 + 4 * 2, 0);
  file[0] = 'B';
  file[1] = 'M';
  const uint32_t header = 12;
  const uint16_t width = 3, height = 2, planes = 1, bits = 8;
  Put32At(file, 14, header);
  Put16At(file, 18, width);
  Put16At(file, 20, height);
  Put16At(file, 22, planes);
  Put16At(file, 24, bits);
  const auto info = Parse(file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->ColorEntrySize, 3u);
  EXPECT_EQ(info->ColorCount, 256u);
  EXPECT_EQ(info->ColorOffset, 26u);
  // The pixel offset at 10 was left 0, which lies inside the headers, so the end of the colour
  // table is taken instead.
  EXPECT_EQ(info->PixelOffset, 26u + 768u);
}

TEST(BmpRows, WidenTo32BitsAsADisplayRasterHoldsThem) {
  uint8_t colors[256][4] = {};
  // Entry i is the grey i * 16 and entries from 16 up stay black. Index 2 thus widens to 32, 32,
  // 32, and index 200 to zeros.
  for (int i = 0; i < 16; ++i) colors[i][0] = colors[i][1] = colors[i][2] = static_cast<uint8_t>(i * 16);
  const struct {
    const char* Name;
    uint32_t Bits;
    std::vector<uint8_t> Row, Wide;
  } cases[] = {
      {"24 bits, then the padding", 24, {1, 2, 3, 4, 5, 6, 0xEE, 0xEE}, {1, 2, 3, 0, 4, 5, 6, 0}},
      {"32 bits, the fourth byte as it is", 32, {1, 2, 3, 0x80, 4, 5, 6, 7}, {1, 2, 3, 0x80, 4, 5, 6, 7}},
      {"8 bits, an index past the table black", 8, {2, 200}, {32, 32, 32, 0, 0, 0, 0, 0}},
      {"4 bits, the left pixel high", 4, {0x13}, {16, 16, 16, 0, 48, 48, 48, 0}},
      {"1 bit", 1, {0b01000000}, {0, 0, 0, 0, 16, 16, 16, 0}},
  };
  for (const auto& c : cases) {
    // The fill of 0xEE reveals an output byte that was never written, above all the fourth byte,
    // which must become 0 at 24 bits and below.
    std::vector<uint8_t> wide(8, 0xEE);
    WidenBmpRowTo32(c.Row.data(), 2, c.Bits, colors, wide.data());
    EXPECT_EQ(wide, c.Wide) << c.Name;
  }

  TBmpInfo info;
  for (uint32_t bits : {1u, 4u, 8u, 24u, 32u}) {
    info.BitsPerPixel = bits;
    EXPECT_TRUE(BmpWidensTo32(info)) << bits;
  }
  // The same info is changed step by step, so earlier values stay in force. Bit fields are tried
  // at 32 bits and run-length at 8, depths that pass uncompressed, which leaves the compression as
  // the reason for refusal.
  info.BitsPerPixel = 16;
  EXPECT_FALSE(BmpWidensTo32(info));
  info.BitsPerPixel = 32;
  info.Compression = bcBitFields;
  EXPECT_FALSE(BmpWidensTo32(info));
  info.BitsPerPixel = 8;
  info.Compression = bcRle8;
  EXPECT_FALSE(BmpWidensTo32(info));
}

TEST(BmpRows, SamplesTakeThePixelUnderEachCentre) {
  // Position i is (2i + 1) * size / (2 * count), rounded down. For 20000 to 3 that is 3333.3,
  // 10000 and 16666.7, giving 3333, 10000 and 16666.
  EXPECT_EQ(BmpSamplePositions(10, 5), (std::vector<uint32_t>{1, 3, 5, 7, 9}));
  EXPECT_EQ(BmpSamplePositions(20000, 3), (std::vector<uint32_t>{3333, 10000, 16666}));
  EXPECT_EQ(BmpSamplePositions(4, 4), (std::vector<uint32_t>{0, 1, 2, 3}));
}

TEST(BmpRows, PickedPixelsAtEveryDepth) {
  // Columns 3 and 4 are neighbours and 0 stands apart, so at 1 and 4 bits pixels must move to
  // other places within a byte. At 4 bits the pixels 1, 4 and 5 pack into 0x14 0x50.
  const std::vector<uint32_t> columns = {0, 3, 4};
  struct Case {
    uint32_t Bits;
    std::vector<uint8_t> Row, Picked;
  };
  const Case cases[] = {
      {1, {0b10011000}, {0b11100000}},
      {4, {0x12, 0x34, 0x56}, {0x14, 0x50}},
      {8, {9, 8, 7, 6, 5}, {9, 6, 5}},
      {16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 7, 8, 9, 10}},
      {24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {1, 2, 3, 10, 11, 12, 13, 14, 15}},
      {32,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       {1, 2, 3, 4, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const Case& c : cases) {
    // Starting from 0xFF shows that the unused bits after the last packed pixel are cleared and
    // not left as they were.
    std::vector<uint8_t> target(c.Picked.size(), 0xFF);
    PickBmpPixels(c.Row.data(), c.Bits, columns, target.data());
    EXPECT_EQ(target, c.Picked) << c.Bits;
  }
}
