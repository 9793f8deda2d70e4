// TIcon and TMetafile: the sizes they report and how they draw.

#include <gtest/gtest.h>

#include "support/WineTestSupport.h"
#include "win/GraphicsTestSupport.h"
#include "win/graphics/Icon.h"
#include "win/graphics/Metafile.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
}  // namespace

TEST(Icon, ReportsTheLargeIconSizeAndDrawsItsNearestImage) {
  TIcon icon;
  icon.LoadFromFile(TFilePath::FromAnsi(TestPicture("two-sizes.ico")));
  EXPECT_EQ(icon.Width(), GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(icon.Height(), GetSystemMetrics(SM_CYICON));
  ASSERT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(icon.ImageSize().cx, 32);
  auto raster = Rendered(icon, 32, 32);
  EXPECT_EQ(PixelOf(*raster, 3, 3), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(*raster, 15, 31), RGB(255, 0, 0));
  // The right half of the image is transparent: the white below shows through.
  EXPECT_EQ(PixelOf(*raster, 16, 0), kWhite);
  EXPECT_EQ(PixelOf(*raster, 31, 31), kWhite);
}

TEST(Icon, DrawsAtItsOwnPixelSizeWhateverSizeItReports) {
  TIcon icon;
  icon.LoadFromFile(TFilePath::FromAnsi(TestPicture("big48.ico")));
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(icon.ImageSize().cx, 48);
  TBitmap raster;
  raster.SetDeviceSize(60, 60);
  raster.Canvas().StretchDraw(RECT{0, 0, 10, 10}, icon);  // never scaled
  EXPECT_EQ(PixelOf(raster, 47, 47), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(raster, 48, 20), kWhite);
  EXPECT_EQ(PixelOf(raster, 20, 48), kWhite);
}

TEST(Icon, RefusesFilesThatAreNotIcons) {
  for (const char* name : {"text.ico", "cursor.ico", "rgb24.bmp"}) {
    TIcon icon;
    EXPECT_EQ(MessageOf([&] { icon.LoadFromFile(TFilePath::FromAnsi(TestPicture(name))); }), "Icon image is not valid")
        << name;
    EXPECT_TRUE(icon.Empty());
  }
  TIcon icon;
  EXPECT_EQ(MessageOf([&] { icon.LoadFromFile(TFilePath::FromAnsi(TestPicture("missing.ico"))); }),
            "Cannot open file " + TestPicture("missing.ico"));
}

struct MetafileCase {
  const char* File;
  bool Enhanced;
  COLORREF Painted;
};

class MetafileDrawing : public testing::TestWithParam<MetafileCase> {};

TEST_P(MetafileDrawing, HasItsNaturalSizeAndFillsTheRectangleItIsDrawnIn) {
  const MetafileCase c = GetParam();
  TMetafile metafile;
  metafile.LoadFromFile(TFilePath::FromAnsi(TestPicture(c.File)));
  EXPECT_EQ(metafile.Enhanced(), c.Enhanced);
  // An inch across and half an inch down.
  const int dpi = DisplayPixelsPerInch();
  ASSERT_EQ(metafile.Width(), dpi);
  ASSERT_EQ(metafile.Height(), dpi / 2);

  // It paints its left half; the right half stays as it was.
  auto raster = Rendered(metafile, dpi, dpi / 2);
  EXPECT_EQ(PixelOf(*raster, dpi / 4, dpi / 4), c.Painted);
  EXPECT_EQ(PixelOf(*raster, dpi * 3 / 4, dpi / 4), kWhite);

  // Drawn twice as large, the painted half grows with it.
  TBitmap large;
  large.SetDeviceSize(dpi * 2, dpi);
  large.Canvas().StretchDraw(RECT{0, 0, dpi * 2, dpi}, metafile);
  EXPECT_EQ(PixelOf(large, dpi * 3 / 4, dpi * 3 / 4), c.Painted);
  EXPECT_EQ(PixelOf(large, dpi * 3 / 2, dpi / 2), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Files, MetafileDrawing,
                         testing::Values(MetafileCase{"picture.wmf", false, RGB(255, 0, 0)},
                                         MetafileCase{"picture.emf", true, RGB(0, 0, 255)}),
                         [](const auto& info) { return std::string(info.param.Enhanced ? "emf" : "wmf"); });

TEST(Metafile, RefusesWhatIsNeitherKind) {
  // A Windows metafile without its placeable header, or with a wrong checksum, is refused.
  for (const char* name : {"plain.wmf", "badsum.wmf", "text.emf", "rgb24.bmp"}) {
    TMetafile metafile;
    EXPECT_EQ(MessageOf([&] { metafile.LoadFromFile(TFilePath::FromAnsi(TestPicture(name))); }),
              "Metafile is not valid")
        << name;
    EXPECT_TRUE(metafile.Empty());
  }
}

TEST(Metafile, RefusesRecordsThePlayerWouldTrustBeforeAnyIsPlayed) {
  // Played, each of these hangs the player, makes it read outside its tables, or keeps it busy
  // for minutes.
  std::vector<std::string> refused = kHostileMetafiles;
  refused.insert(refused.end(), kCostlyMetafiles.begin(), kCostlyMetafiles.end());
  for (const std::string& name : refused) {
    TMetafile metafile;
    metafile.LoadFromFile(TFilePath::FromAnsi(TestPicture("picture.emf")));
    EXPECT_EQ(MessageOf([&] { metafile.LoadFromFile(TFilePath::FromAnsi(TestPicture(name))); }),
              "Metafile is not valid")
        << name;
    // What it held before stays, and still plays.
    ASSERT_TRUE(metafile.Enhanced()) << name;
    auto raster = Rendered(metafile, metafile.Width(), metafile.Height());
    EXPECT_EQ(PixelOf(*raster, 2, 2), RGB(0, 0, 255)) << name;
  }
}
