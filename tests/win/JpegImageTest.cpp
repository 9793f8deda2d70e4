// TJPEGImage: decoding through libjpeg as its defaults decode, and its failures.

#include "win/graphics/JpegImage.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "win/GraphicsTestSupport.h"

namespace {
struct DecodeCase {
  const char* File;
  int Width, Height;
  int Tolerance;
};
}  // namespace

class JpegDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(JpegDecoding, GivesThePixelsOfLibjpegsDefaultDecoding) {
  const DecodeCase c = GetParam();
  const auto expected = TestPictureRgb(c.File);
  {
    // Decoded band by band straight onto a raster.
    TJPEGImage jpeg;
    jpeg.LoadFromFile(TFilePath::FromAnsi(TestPicture(c.File)));
    ASSERT_EQ(jpeg.Width(), c.Width);
    ASSERT_EQ(jpeg.Height(), c.Height);
    TBitmap raster;
    raster.SetDeviceSize(c.Width, c.Height);
    jpeg.DecodeOnto(raster.Canvas(), 0, 0);
    EXPECT_TRUE(PixelsMatch(raster, expected, c.Width, c.Height, c.Tolerance));
  }
  {
    // Decoded whole into its bitmap, then drawn.
    TJPEGImage jpeg;
    jpeg.LoadFromFile(TFilePath::FromAnsi(TestPicture(c.File)));
    auto raster = Rendered(jpeg, c.Width, c.Height);
    EXPECT_TRUE(PixelsMatch(*raster, expected, c.Width, c.Height, c.Tolerance));
    EXPECT_EQ(jpeg.Bitmap().BitsPerPixel(), 32);  // the display of the tests is 24 bits deep: 32 per pixel
  }
}

// Colour and grey pictures decode exactly as PIL's libjpeg decodes them; CMYK goes through a
// conversion of our own, rounded a little differently.
INSTANTIATE_TEST_SUITE_P(Files, JpegDecoding,
                         testing::Values(DecodeCase{"photo.jpg", 64, 48, 0}, DecodeCase{"wide.jpg", 1000, 700, 0},
                                         DecodeCase{"gray.jpg", 40, 30, 0}, DecodeCase{"cmyk.jpg", 40, 30, 2}),
                         NamedByPictureFile());

TEST(Jpeg, DataThatIsNotJpegFailsOnLoadingWithLibjpegsCode) {
  TJPEGImage jpeg;
  EXPECT_EQ(MessageOf([&] { jpeg.LoadFromFile(TFilePath::FromAnsi(TestPicture("text.jpg"))); }),
            Format("JPEG error #%d", JERR_NO_SOI));
  EXPECT_TRUE(jpeg.Empty());
  const std::string missing = TestPicture("missing.jpg");
  EXPECT_EQ(MessageOf([&] { jpeg.LoadFromFile(TFilePath::FromAnsi(missing)); }), "Cannot open file " + missing);
}

TEST(Jpeg, DamagedDataBehindAGoodHeaderFailsWhenDecoded) {
  TJPEGImage jpeg;
  jpeg.LoadFromFile(TFilePath::FromAnsi(TestPicture("nodqt.jpg")));
  EXPECT_EQ(jpeg.Width(), 64);
  EXPECT_EQ(jpeg.Height(), 48);
  EXPECT_EQ(MessageOf([&] { jpeg.DIBNeeded(); }), Format("JPEG error #%d", JERR_NO_QUANT_TABLE));
}

TEST(Jpeg, DrawingAPictureThatCannotDecodeFailsOnceThenDrawsNothing) {
  TJPEGImage jpeg;
  jpeg.LoadFromFile(TFilePath::FromAnsi(TestPicture("nodqt.jpg")));
  TBitmap raster;
  raster.SetDeviceSize(64, 48);
  EXPECT_EQ(MessageOf([&] { raster.Canvas().Draw(0, 0, jpeg); }), Format("JPEG error #%d", JERR_NO_QUANT_TABLE));
  EXPECT_EQ(MessageOf([&] { raster.Canvas().Draw(0, 0, jpeg); }), kNoException);
  EXPECT_EQ(PixelOf(raster, 10, 10), RGB(255, 255, 255));
}

TEST(Jpeg, ACutShortFileDecodesWithoutAWord) {
  // libjpeg only warns about the missing end and fills the rest; warnings are not shown.
  TJPEGImage jpeg;
  jpeg.LoadFromFile(TFilePath::FromAnsi(TestPicture("truncated.jpg")));
  EXPECT_EQ(MessageOf([&] { jpeg.DIBNeeded(); }), kNoException);
  auto raster = Rendered(jpeg, 64, 48);
  const auto expected = TestPictureRgb("photo.jpg");
  EXPECT_EQ(PixelOf(*raster, 0, 0), RGB(expected[0], expected[1], expected[2]));
}
