// The size at which the preview shows a picture, and its size text.

#include <gtest/gtest.h>

#include <cstdint>

#include "base/Exceptions.h"
#include "pictures/PreviewSize.h"

namespace {

TEST(PreviewSize, PicturesFitTheBoxInExtendedPrecision) {
  const struct {
    int width, height;
    TPreviewSize shown;
  } cases[] = {
      {1024, 768, {140, 105}}, {1280, 1024, {131, 104}}, {1920, 1080, {149, 84}}, {1280, 800, {148, 93}},
      {300, 150, {150, 75}},   {150, 105, {150, 105}},   {2000, 3000, {70, 105}}, {32, 32, {105, 105}},
      {7, 15, {48, 102}},      {151, 1, {0, 0}},         {1, 106, {0, 0}},        {150, 1, {150, 1}},
      {1, 105, {1, 105}},
  };
  for (const auto& c : cases) {
    const TPreviewSize shown = PreviewSizeOf(c.width, c.height);
    EXPECT_EQ(c.shown.Width, shown.Width) << c.width << "x" << c.height;
    EXPECT_EQ(c.shown.Height, shown.Height) << c.width << "x" << c.height;
  }
}

// The box as it grows at 120, 144 and 192 pixels per inch; its own height / width decides wide
// and tall, and the arithmetic is that of the box of 150 by 105.
TEST(PreviewSize, PicturesFitAGrownBoxByTheSameArithmetic) {
  const struct {
    int boxWidth, boxHeight;
    int width, height;
    TPreviewSize shown;
  } cases[] = {
      {188, 131, 1024, 768, {174, 130}},
      {188, 131, 1920, 1080, {186, 105}},
      {188, 131, 300, 150, {188, 94}},
      {225, 158, 1024, 768, {210, 157}},
      {225, 158, 1920, 1080, {224, 126}},
      {225, 158, 300, 150, {224, 112}},
      {300, 210, 1024, 768, {280, 210}},
      {300, 210, 1920, 1080, {298, 168}},
      {300, 210, 300, 150, {300, 150}},
      // 98 by 210 in exact arithmetic: the extended quotient comes out below 98, as 48 at 105.
      {300, 210, 7, 15, {97, 207}},
      {150, 105, 7, 15, {48, 102}},
  };
  for (const auto& c : cases) {
    const TPreviewSize shown = PreviewSizeOf(c.width, c.height, c.boxWidth, c.boxHeight);
    EXPECT_EQ(c.shown, shown) << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight << ": "
                              << shown.Width << "x" << shown.Height;
  }
  // h * the box's width is the 32-bit product.
  EXPECT_THROW(PreviewSizeOf(2147483647, 7158279, 300, 210), EIntOverflow);
  EXPECT_NO_THROW(PreviewSizeOf(2147483647, 7158278, 300, 210));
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
