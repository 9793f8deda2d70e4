// TBitmap against real GDI: reading every kind of BMP file, writing the program's BMP files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "formats/BmpFormat.h"

#include "support/BitmapFileHeaders.h"

#include "support/WineTestSupport.h"
#include "win/GraphicsTestSupport.h"
#include "win/graphics/Bitmap.h"
#include "win/system/Files.h"

namespace {
struct ReadCase {
  const char* File;
  int Width, Height;
  // The largest difference allowed in a channel. The 31 of a 5 bit channel is 248 when shifted
  // left by 3 but 255 when stretched to the full range, 7 apart, which is the tolerance given to
  // the 16 bit file.
  int Tolerance;  // 5 or 6 bits a channel widen differently in GDI and PIL
};
}  // namespace

class BitmapReading : public testing::TestWithParam<ReadCase> {};

TEST_P(BitmapReading, GivesThePixelsPilReads) {
  const ReadCase c = GetParam();
  TBitmap bitmap;
  bitmap.LoadFromFile(TFilePath::FromAnsi(TestPicture(c.File)));
  ASSERT_EQ(bitmap.Width(), c.Width);
  ASSERT_EQ(bitmap.Height(), c.Height);
  auto raster = Rendered(bitmap, c.Width, c.Height);
  EXPECT_TRUE(PixelsMatch(*raster, TestPictureRgb(c.File), c.Width, c.Height, c.Tolerance));
}

// Rows in a BMP file are padded to four bytes, and the odd widths test that: 7 pixels of 24 bits
// take 21 bytes and are stored in 24. The 9 pixels of mono1.bmp spill a single bit into a second
// byte.
INSTANTIATE_TEST_SUITE_P(Files, BitmapReading,
                         testing::Values(ReadCase{"rgb24.bmp", 7, 5, 0}, ReadCase{"topdown24.bmp", 7, 5, 0},
                                         ReadCase{"rgb32.bmp", 7, 5, 0}, ReadCase{"pal8.bmp", 7, 5, 0},
                                         ReadCase{"mono1.bmp", 9, 4, 0}, ReadCase{"rle8.bmp", 4, 2, 0},
                                         ReadCase{"core8.bmp", 7, 5, 0}, ReadCase{"bitfields565.bmp", 7, 5, 7}),
                         NamedByPictureFile());

TEST(Bitmap, AZeroByteFileIsRefusedAndTheBitmapKeepsWhatItHad) {
  TBitmap bitmap;
  bitmap.LoadFromFile(TFilePath::FromAnsi(TestPicture("rgb24.bmp")));
  EXPECT_EQ(MessageOf([&] { bitmap.LoadFromFile(TFilePath::FromAnsi(TestPicture("empty.bmp"))); }),
            "Bitmap image is not valid");
  EXPECT_FALSE(bitmap.Empty());
  EXPECT_EQ(bitmap.Width(), 7);
  EXPECT_EQ(bitmap.Height(), 5);
}

TEST(Bitmap, FailsWithTheMessageOfEachFault) {
  const std::pair<std::string, std::string> cases[] = {
      {TestPicture("text.bmp"), "Bitmap image is not valid"},
      {TestPicture("real.gif"), "Bitmap image is not valid"},
      {TestPicture("truncated.bmp"), "Bitmap image is not valid"},
      {TestPicture("missing.bmp"), "Cannot open file " + TestPicture("missing.bmp")},
  };
  for (const auto& [path, message] : cases) {
    TBitmap bitmap;
    EXPECT_EQ(MessageOf([&] { bitmap.LoadFromFile(TFilePath::FromAnsi(path)); }), message) << path;
    EXPECT_TRUE(bitmap.Empty());
  }
}

TEST(Bitmap, OpensItsFileReadOnlyAndLetsOthersReadIt) {
  const std::string path = MakeTemporaryDirectory("bitmap-share") + "shared.bmp";
  ASSERT_TRUE(CopyFileA(TestPicture("rgb24.bmp").c_str(), path.c_str(), FALSE));
  {
    // Another reader that lets others read: the bitmap loads.
    UniqueFile reader(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    TBitmap bitmap;
    bitmap.LoadFromFile(TFilePath::FromAnsi(path));
    EXPECT_EQ(bitmap.Width(), 7);
  }
  {
    // A writer holds it: opening for reading while others write is refused.
    UniqueFile writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    TBitmap bitmap;
    EXPECT_EQ(MessageOf([&] { bitmap.LoadFromFile(TFilePath::FromAnsi(path)); }), "Cannot open file " + path);
  }
}

TEST(Bitmap, DeviceRasterIsWhiteAtTheDisplayDepth) {
  TBitmap raster;
  raster.SetDeviceSize(6, 4);
  UniqueWindowDc screen(nullptr);
  EXPECT_EQ(raster.BitsPerPixel(), GetDeviceCaps(screen.Get(), BITSPIXEL));
  // Nothing has been drawn yet, so the white has to come from SetDeviceSize itself.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelOf(raster, x, y), RGB(255, 255, 255));
}

TEST(Bitmap, SavesAnUncompressedBmpAtItsOwnDepth) {
  TBitmap raster;
  raster.SetDeviceSize(5, 3);
  raster.Canvas().FillRect(RECT{0, 0, 2, 3}, RGB(200, 10, 40));
  SetPixel(raster.Canvas().Handle(), 4, 0, RGB(1, 2, 3));
  const std::string path = MakeTemporaryDirectory("bitmap-save") + "saved.bmp";
  raster.SaveToFile(TFilePath::FromAnsi(path));
  // Drawing still works after the save took the raster out of its canvas and back.
  SetPixel(raster.Canvas().Handle(), 3, 2, RGB(9, 9, 9));
  EXPECT_EQ(PixelOf(raster, 3, 2), RGB(9, 9, 9));

  const TBmpFileView file(ReadFileBytes(path));
  ASSERT_EQ(file.BitsPerPixel(), 32);  // the display of the tests is 24 bits deep: 32 per pixel
  EXPECT_EQ(file.Bytes.substr(0, 2), "BM");
  EXPECT_EQ(file.FileSize(), file.Bytes.size());
  EXPECT_EQ(file.U32(6), 0u);
  EXPECT_EQ(file.PixelOffset(), 54u);
  EXPECT_EQ(file.U32(14), 40u);
  EXPECT_EQ(file.Width(), 5);
  EXPECT_EQ(file.Height(), 3);
  EXPECT_EQ(file.U16(26), 1);
  EXPECT_EQ(file.Compression(), 0u);
  EXPECT_EQ(file.ImageSize(), 5u * 4 * 3);
  EXPECT_EQ(file.ColorsUsed(), 0u);
  EXPECT_EQ(file.Bytes.size(), 54u + 60u);
  EXPECT_EQ(file.Pixel(0, 0), RGB(200, 10, 40));
  EXPECT_EQ(file.Pixel(1, 2), RGB(200, 10, 40));
  EXPECT_EQ(file.Pixel(4, 0), RGB(1, 2, 3));
  EXPECT_EQ(file.Pixel(3, 2), RGB(255, 255, 255));
}

TEST(Bitmap, SavesAColourTableAtEightBits) {
  TBitmap bitmap;
  bitmap.LoadFromFile(TFilePath::FromAnsi(TestPicture("pal8.bmp")));
  ASSERT_EQ(bitmap.BitsPerPixel(), 8);
  const std::string path = MakeTemporaryDirectory("bitmap-table") + "table.bmp";
  bitmap.SaveToFile(TFilePath::FromAnsi(path));
  const TBmpFileView file(ReadFileBytes(path));
  EXPECT_EQ(file.BitsPerPixel(), 8);
  EXPECT_EQ(file.ColorsUsed(), 256u);
  EXPECT_EQ(file.PixelOffset(), 54u + 1024u);
  EXPECT_EQ(file.RowSize(), 8u);
  EXPECT_EQ(file.Bytes.size(), 54u + 1024u + 8u * 5);
  const auto rgb = TestPictureRgb("pal8.bmp");
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const uint8_t* p = rgb.data() + (y * 7 + x) * 3;
      EXPECT_EQ(file.Pixel(x, y), RGB(p[0], p[1], p[2])) << x << "," << y;
    }
}

TEST(Bitmap, EmptyBitmapSavesAnEmptyFile) {
  TBitmap bitmap;
  const std::string path = MakeTemporaryDirectory("bitmap-empty") + "empty.bmp";
  WriteFileBytes(path, "old content");
  bitmap.SaveToFile(TFilePath::FromAnsi(path));
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadFileBytes(path), "");
}

TEST(Bitmap, ASaveReplacesTheFileWholeAndLeavesNothingBeside) {
  TBitmap raster;
  raster.SetDeviceSize(3, 2);
  const std::string path = MakeTemporaryDirectory("bitmap-replace") + "wallpaper.bmp";
  WriteFileBytes(path, "old content");
  raster.SaveToFile(TFilePath::FromAnsi(path));
  const std::string saved = ReadFileBytes(path);
  ASSERT_GE(saved.size(), 2u);
  EXPECT_EQ(saved.substr(0, 2), "BM");
  EXPECT_TRUE(NamesBeside(path).empty());

  // A reader that shares writing (an editor, a virus scanner) keeps the file from being
  // replaced, not from being written: the new bytes go over the old ones.
  WriteFileBytes(path, std::string(20000, 'o'));
  {
    UniqueFile reader(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    raster.SaveToFile(TFilePath::FromAnsi(path));
  }
  EXPECT_EQ(ReadFileBytes(path), saved);
  EXPECT_TRUE(NamesBeside(path).empty());
}

TEST(Bitmap, SaveFailsWhenTheFileCannotBeCreated) {
  TBitmap raster;
  raster.SetDeviceSize(2, 2);
  const std::string directory = MakeTemporaryDirectory("bitmap-create");
  const std::string held = directory + "held.bmp";
  WriteFileBytes(held, "kept");
  const std::string noFolder = directory + "absent\\wallpaper.bmp";
  {
    // Another program holds the file and shares it with nobody.
    UniqueFile holder(CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_EQ(MessageOf([&] { raster.SaveToFile(TFilePath::FromAnsi(held)); }), "Cannot create file " + held);
  }
  EXPECT_EQ(MessageOf([&] { raster.SaveToFile(TFilePath::FromAnsi(noFolder)); }), "Cannot create file " + noFolder);
  EXPECT_EQ(ReadFileBytes(held), "kept");
  EXPECT_TRUE(NamesBeside(held).empty());
}

namespace {
// A 24-bit BMP of width x height written for the test at `path`, bottom row first, whose pixel (x, y) is
// pixel(x, y); `rowsWritten` rows from the top hold it, the rest of the file is a hole that
// reads as black.
template <typename Pixel>
std::string WrittenBmp24(const std::string& path, uint32_t width, uint32_t height, uint32_t rowsWritten,
                         Pixel&& pixel) {
  const uint64_t rowSize = (width * 3ull + 3) / 4 * 4;
  UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_TRUE(file);
  const std::string headers = Bitmap24FileHeaders(width, height);
  WriteExactly(file.Get(), headers.data(), headers.size());
  SeekTo(file.Get(), 54 + rowSize * height);
  EXPECT_TRUE(SetEndOfFile(file.Get()));
  std::vector<uint8_t> row(static_cast<size_t>(rowSize));
  for (uint32_t y = 0; y < rowsWritten; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const std::vector<uint8_t> bgr = pixel(x, y);
      std::copy(bgr.begin(), bgr.end(), row.begin() + 3 * x);
    }
    SeekTo(file.Get(), 54 + rowSize * (height - 1 - y));
    WriteExactly(file.Get(), row.data(), row.size());
  }
  return path;
}
}  // namespace

TEST(Bitmap, AReducedReadReadsOnlyTheRowsAndPixelsTheAskedBoxShows) {
  // The pixels of the test bitmaps: tall24 and tall-topdown24 of 999 x 1100 by their pattern,
  // tall8 of 1201 x 1800 by the index of its 16 colours.
  const auto pattern = [](uint32_t x, uint32_t y) {
    return std::vector<uint8_t>{static_cast<uint8_t>((x * y * 17 + 40) % 256), static_cast<uint8_t>((y * 60) % 256),
                                static_cast<uint8_t>((x * 36) % 256)};
  };
  const auto black = [](uint32_t, uint32_t) { return std::vector<uint8_t>{0, 0, 0}; };
  const std::string directory = MakeTemporaryDirectory("bitmap-reduced");
  const std::string wide = WrittenBmp24(directory + "wide24.bmp", 3000, 400, 400, pattern);
  // 1.2 GB of pixels, of which the box of 150 x 105 shows 105 x 105.
  const std::string huge = WrittenBmp24(directory + "huge24.bmp", 20000, 20000, 0, black);
  const struct {
    std::string File;
    uint32_t Width, Height, Bits;
    uint32_t SampledWidth, SampledHeight;  // the picture fitted into 150 x 105, its proportions kept
    bool Patterned;                        // whether its 24-bit pixels follow `pattern`, else black
  } cases[] = {
      {TestPicture("tall24.bmp"), 999, 1100, 24, 96, 105, true},
      {TestPicture("tall-topdown24.bmp"), 999, 1100, 24, 96, 105, true},
      {TestPicture("tall8.bmp"), 1201, 1800, 8, 71, 105, false},
      {wide, 3000, 400, 24, 150, 20, true},
      {huge, 20000, 20000, 24, 105, 105, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    TBitmap bitmap;
    bitmap.LoadReducedFromFile(TFilePath::FromAnsi(c.File), 150, 105);
    EXPECT_EQ(bitmap.Width(), static_cast<int>(c.Width));  // the picture's own size
    EXPECT_EQ(bitmap.Height(), static_cast<int>(c.Height));
    // One row of the file is read for each row kept.
    EXPECT_NO_THROW(bitmap.ScanLine(static_cast<int>(c.SampledHeight) - 1));
    EXPECT_EQ(MessageOf([&] { bitmap.ScanLine(static_cast<int>(c.SampledHeight)); }), "Scan line index out of range");
    BITMAP kept{};
    ASSERT_TRUE(GetObjectA(bitmap.Handle(), sizeof(kept), &kept));
    EXPECT_EQ(kept.bmWidth, static_cast<LONG>(c.SampledWidth));
    EXPECT_EQ(kept.bmHeight, static_cast<LONG>(c.SampledHeight));
    if (kept.bmWidth != static_cast<LONG>(c.SampledWidth) || kept.bmHeight != static_cast<LONG>(c.SampledHeight))
      continue;
    const std::vector<uint32_t> columns = BmpSamplePositions(c.Width, c.SampledWidth);
    const std::vector<uint32_t> rows = BmpSamplePositions(c.Height, c.SampledHeight);
    for (uint32_t j = 0; j < c.SampledHeight; ++j) {
      const uint8_t* line = bitmap.ScanLine(static_cast<int>(j));
      for (uint32_t i = 0; i < c.SampledWidth; ++i) {
        if (c.Bits == 8) {
          ASSERT_EQ(line[i], (columns[i] + rows[j] * c.Width) % 16) << i << ", " << j;
        } else {
          ASSERT_EQ(std::vector<uint8_t>(line + 3 * i, line + 3 * i + 3),
                    c.Patterned ? pattern(columns[i], rows[j]) : black(columns[i], rows[j]))
              << i << ", " << j;
        }
      }
    }
  }
  DeleteFileA(huge.c_str());
  // A picture that fits the asked size is read whole.
  for (const auto& [width, height] : {std::pair{7, 5}, std::pair{20, 10}}) {
    TBitmap small;
    small.LoadReducedFromFile(TFilePath::FromAnsi(TestPicture("rgb24.bmp")), width, height);
    EXPECT_EQ(small.Width(), 7);
    EXPECT_NO_THROW(small.ScanLine(4));
  }
}
