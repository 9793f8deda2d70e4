// The display modes and the row texts that name them.

#include <gtest/gtest.h>

#include "base/WallpaperMode.h"

namespace {

TEST(WallpaperMode, TextsRoundTrip) {
  for (TWallpaperMode mode : {wmCenter, wmTile, wmStretch})
    EXPECT_EQ(mode, WallpaperModeOfText(WallpaperModeText(mode)));
  EXPECT_EQ("в центре", WallpaperModeText(wmCenter));
  EXPECT_EQ("размножить", WallpaperModeText(wmTile));
  EXPECT_EQ("растянуть", WallpaperModeText(wmStretch));
}

TEST(WallpaperMode, TextsAreComparedByteForByte) {
  const struct {
    const char* text;
    TWallpaperMode mode;
  } cases[] = {
      {"в центре", wmCenter},    {"размножить", wmTile},   {"растянуть", wmStretch}, {"В центре", wmStretch},
      {"Размножить", wmStretch}, {"в центре ", wmStretch}, {"", wmStretch},          {"center", wmStretch},
  };
  for (const auto& c : cases) EXPECT_EQ(c.mode, WallpaperModeOfText(c.text)) << c.text;
}

TEST(WallpaperMode, TheModeColumnCyclesThroughTheThree) {
  EXPECT_EQ(wmTile, NextWallpaperMode(wmCenter));
  EXPECT_EQ(wmStretch, NextWallpaperMode(wmTile));
  EXPECT_EQ(wmCenter, NextWallpaperMode(wmStretch));
  // A row text that is none of the three counts as stretched, so it turns into "в центре".
  EXPECT_EQ("в центре", WallpaperModeText(NextWallpaperMode(WallpaperModeOfText("В центре"))));
}

}  // namespace
