// A picture row in the list file: the numbers of the modes as values, the paths that can be keys.

#include <gtest/gtest.h>

#include "pictures/ListFileKeysAndValues.h"

namespace {

TEST(WallpaperMode, NumbersAreThoseOfTheListFile) {
  EXPECT_EQ(0, wmCenter);
  EXPECT_EQ(1, wmTile);
  EXPECT_EQ(2, wmStretch);
}

TEST(WallpaperMode, ListFileValues) {
  EXPECT_EQ("0", ListFileValueOfMode(wmCenter));
  EXPECT_EQ("1", ListFileValueOfMode(wmTile));
  EXPECT_EQ("2", ListFileValueOfMode(wmStretch));
  const struct {
    const char* value;
    TWallpaperMode mode;
  } cases[] = {
      {"0", wmCenter},
      {"1", wmTile},
      {"2", wmStretch},
      {"00", wmCenter},
      {"+1", wmTile},
      {"-0", wmCenter},
      {"3", wmStretch},
      {"-1", wmStretch},
      {"10", wmStretch},
      {"21", wmStretch},
      {"99999999999999999999", wmStretch},
      {"abc", wmStretch},
      {"1a", wmStretch},
      {"+", wmStretch},
      {"", wmStretch},
      {"000000000000000000001", wmTile},
      {"-2147483649", wmStretch},
      {" 1", wmStretch},
      {"b\\sea.jpg", wmStretch},  // the tail of a path that held "="
  };
  for (const auto& c : cases) EXPECT_EQ(c.mode, ModeOfListFileValue(c.value)) << c.value;
}

TEST(ListFileKey, APathWithAnEqualsSignCannotBeOne) {
  EXPECT_TRUE(PathFitsListFile(L"C:\\Pictures\\sea.jpg"));
  EXPECT_TRUE(PathFitsListFile(L"C:\\Картинки\\море (2).jpg"));
  EXPECT_FALSE(PathFitsListFile(L"C:\\Pictures\\a=b.jpg"));
  EXPECT_FALSE(PathFitsListFile(L"C:\\x=y\\sea.jpg"));
}

}  // namespace
