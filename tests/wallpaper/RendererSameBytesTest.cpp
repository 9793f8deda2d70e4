// The work bitmap of every kind of bitmap and JPEG picture holds the bytes that a whole raster
// of the display gives it, in every mode and at the display's depth (this file runs on
// displays of 24 and of 16 bits).

#include <gtest/gtest.h>

#include <cctype>

#include "RenderChecks.h"
#include "RendererSession.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "wallpaper/PictureKind.h"
#include "win/system/WideText.h"

class WorkBitmapBytes : public testing::TestWithParam<const char*> {};

TEST_P(WorkBitmapBytes, AreThoseOfAWholeDisplayRasterInEveryMode) {
  const std::string picture = GetParam();
  const std::string extension = Extension(picture);
  RendererSession session(
      {{picture, "centred" + extension, 0}, {picture, "tiled" + extension, 1}, {picture, "stretched" + extension, 2}});
  const std::string expected =
      WholeRasterWorkBitmap(session.PicturePath("centred" + extension), PictureKindOfCaption(WideOfAnsi(extension)),
                            session.PictureDirectory() + "whole-raster.bmp");
  const std::pair<const char*, const char*> styles[] = {{"0", "0"}, {"1", "0"}, {"0", "2"}};
  for (int row = 0; row < 3; ++row) {
    SetDesktopValue("Wallpaper", "elsewhere.bmp");
    session.Form().ChangeWallpaper(row);
    EXPECT_TRUE(SameBytes(ReadFileBytes(session.WorkBitmap()), expected)) << picture << ", row " << row;
    EXPECT_EQ(DesktopValue("Wallpaper"), session.WorkBitmap());
    EXPECT_EQ(DesktopValue("TileWallPaper"), styles[row].first);
    EXPECT_EQ(DesktopValue("WallpaperStyle"), styles[row].second);
    // Nothing is left beside the work bitmap.
    EXPECT_EQ(WorkBitmapFamily(session.WorkBitmap()), std::vector<std::string>{kWorkBitmapName});
  }
}

// Every depth and layout of bitmap that the reader knows, and JPEG pictures of every colour
// kind; the "tall", "wide" and "progressive" ones take several bands.
INSTANTIATE_TEST_SUITE_P(Pictures, WorkBitmapBytes,
                         testing::Values("rgb24.bmp", "topdown24.bmp", "rgb32.bmp", "rgb32-unused.bmp", "pal8.bmp",
                                         "pal8-outside.bmp", "pal4.bmp", "mono1.bmp", "rle8.bmp", "core8.bmp",
                                         "bitfields565.bmp", "bitmap.gif", "tall24.bmp", "tall-topdown24.bmp",
                                         "tall8.bmp", "photo.jpg", "wide.jpg", "progressive.jpg", "gray.jpg",
                                         "cmyk.jpg", "tall-gray.jpg", "tall-cmyk.jpg", "truncated.jpg"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
