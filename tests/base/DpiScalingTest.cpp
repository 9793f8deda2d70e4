// Lengths of the window descriptions on screens of other densities, and the font height.

#include "base/DpiScaling.h"

#include <gtest/gtest.h>

// A length is multiplied by the density and divided by 96, and a half goes away from zero: 150 at
// 120 is 187.5 and gives 188, while -1 at 144 is -1.5 and gives -2.
TEST(DpiScaling, LengthsGrowWithTheDensityRoundedAsMulDivRounds) {
  const struct {
    int Design, PixelsPerInch, Scaled;
  } cases[] = {
      {393, 96, 393},  {407, 96, 407},  {393, 120, 491}, {407, 120, 509}, {393, 144, 590}, {407, 144, 611},
      {393, 192, 786}, {407, 192, 814}, {150, 120, 188}, {105, 120, 131}, {105, 144, 158}, {1, 144, 2},
      {1, 120, 1},     {25, 144, 38},   {0, 192, 0},     {-8, 144, -12},  {-1, 144, -2},   {100, 72, 75},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScaledToPixelsPerInch(c.Design, c.PixelsPerInch), c.Scaled) << c.Design << " at " << c.PixelsPerInch;
}

// Points become pixels at 72 to the inch: 8 * 96 / 72 is 10.67, so 11. The result is negative
// because Windows takes a negative font height as the height of the characters.
TEST(DpiScaling, EightPointsAreElevenPixelsAt96AndGrowWithTheDensity) {
  EXPECT_EQ(FontHeightForPixelsPerInch(8, 96), -11);
  EXPECT_EQ(FontHeightForPixelsPerInch(8, 120), -13);
  EXPECT_EQ(FontHeightForPixelsPerInch(8, 144), -16);
  EXPECT_EQ(FontHeightForPixelsPerInch(8, 192), -21);
}
