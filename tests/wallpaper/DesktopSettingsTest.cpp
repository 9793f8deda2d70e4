/*
 * Checks that modes 0 to 2 give a pair of style texts and the numbers beside them none, and that
 * the name buffer takes 255 characters but throws at 256.
 */
#include "wallpaper/DesktopSettings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/Exceptions.h"

TEST(DesktopSettings, EachModeWritesItsTwoStyleValues) {
  const struct {
    int Mode;
    const char* Tile;
    const char* Style;
  } cases[] = {{0, "0", "0"}, {1, "1", "0"}, {2, "0", "2"}};
  for (const auto& c : cases) {
    const auto style = DesktopStyleOfMode(c.Mode);
    ASSERT_TRUE(style) << c.Mode;
    EXPECT_STREQ(style->TileWallPaper, c.Tile) << c.Mode;
    EXPECT_STREQ(style->WallpaperStyle, c.Style) << c.Mode;
  }
  // The nearest numbers on either side of the valid range 0 to 2.
  EXPECT_FALSE(DesktopStyleOfMode(-1));
  EXPECT_FALSE(DesktopStyleOfMode(3));
}

TEST(WallpaperNameBuffer, HoldsAName255CharactersLongWhole) {
  // 3 characters of "C:\", 248 of filling and 4 of ".bmp" make 255, the longest name accepted.
  const std::string name = "C:\\" + std::string(248, 'x') + ".bmp";
  ASSERT_EQ(name.size(), 255u);
  TWallpaperNameBuffer buffer(name);
  EXPECT_EQ(std::strlen(buffer.Data()), 255u);
  EXPECT_EQ(std::string(buffer.Data()), name);
}

TEST(WallpaperNameBuffer, RefusesALongerNameInsteadOfCuttingIt) {
  const std::string name = "C:\\" + std::string(249, 'x') + ".bmp";
  ASSERT_EQ(name.size(), 256u);
  try {
    TWallpaperNameBuffer buffer(name);
    // Reached only when the constructor didn't throw.
    FAIL() << "a 256-character name was accepted";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(),
              "The wallpaper file name is 256 characters long, more than the 255 the desktop accepts: " + name);
  }
}
