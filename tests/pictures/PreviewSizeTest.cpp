// The size at which the preview shows a picture, and its size text.

#include <gtest/gtest.h>

#include <cstdint>

#include "pictures/PreviewSize.h"
#include "base/Exceptions.h"

namespace {

TEST(PreviewSize, PicturesFitTheBoxInExtendedPrecision) {
  const struct {
    int width, height;
    TPreviewSize shown;
  } cases[] = {
      {1024, 768, {140, 105}}, {1280, 1024, {131, 104}}, {1920, 1080, {149, 84}},
      {1280, 800, {148, 93}},  {300, 150, {150, 75}},    {150, 105, {150, 105}},
      {2000, 3000, {70, 105}}, {32, 32, {105, 105}},     {7, 15, {48, 102}},
      {151, 1, {0, 0}},        {1, 106, {0, 0}},         {150, 1, {150, 1}},
      {1, 105, {1, 105}},
  };
  for (const auto& c : cases) {
    const TPreviewSize shown = PreviewSizeOf(c.width, c.height);
    EXPECT_EQ(c.shown.Width, shown.Width) << c.width << "x" << c.height;
    EXPECT_EQ(c.shown.Height, shown.Height) << c.width << "x" << c.height;
  }
}

#if defined(__i386__) || defined(__x86_64__)
TEST(PreviewSize, AnFpuLeftAtDoublePrecisionGivesTheSameSizes) {
  uint16_t saved = 0;
  __asm__ volatile("fnstcw %0" : "=m"(saved));
  const uint16_t doublePrecision = static_cast<uint16_t>((saved & ~0x0300u) | 0x0200u);
  __asm__ volatile("fldcw %0" : : "m"(doublePrecision));
  const TPreviewSize shown = PreviewSizeOf(7, 15);
  uint16_t after = 0;
  __asm__ volatile("fnstcw %0" : "=m"(after));
  __asm__ volatile("fldcw %0" : : "m"(saved));
  EXPECT_EQ((TPreviewSize{48, 102}), shown);
  EXPECT_EQ(doublePrecision, after);
}
#endif

TEST(PreviewSize, ImpossibleSizesFail) {
  EXPECT_THROW(PreviewSizeOf(0, 100), EZeroDivide);
  EXPECT_THROW(PreviewSizeOf(0, 0), EZeroDivide);
  EXPECT_THROW(PreviewSizeOf(100, 0), EZeroDivide);
  // h * 150 is a 32-bit product.
  EXPECT_THROW(PreviewSizeOf(2147483647, 14316558), EIntOverflow);
  EXPECT_NO_THROW(PreviewSizeOf(2147483647, 14316557));
}

TEST(PreviewSize, TheSizeTextIsWidthStarHeight) {
  EXPECT_EQ("1024*768", PictureSizeText(1024, 768));
  EXPECT_EQ("151*1", PictureSizeText(151, 1));
}

}  // namespace
