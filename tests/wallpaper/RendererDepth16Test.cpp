// ChangeWallpaper on a display 16 bits deep: the work bitmap has 16 bits per pixel, five
// each for red, green and blue.

#include <gtest/gtest.h>

#include "RendererSession.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"
#include "win/system/Handles.h"

namespace {
// Renders each picture through a real session, then checks the work bitmap's header, size and
// pixels against the reference RGB data. The display must already be 16 bits deep, or the test
// stops before it renders.
struct DepthCase {
  const char* Picture;
  const char* Name;
  int Width, Height;
};
}  // namespace

class Depth16 : public testing::TestWithParam<DepthCase> {};

TEST_P(Depth16, TheWorkBitmapKeepsFiveBitsOfEachColour) {
  UniqueWindowDc screen(nullptr);
  ASSERT_EQ(GetDeviceCaps(screen.Get(), BITSPIXEL), 16);
  const DepthCase c = GetParam();
  RendererSession session({{c.Picture, c.Name, 0}});
  session.Form().ChangeWallpaper(0);

  const TBmpFileView file(ReadFileBytes(session.WorkBitmap()));
  // Bitmap rows are padded to four bytes: width 7 gives 14 bytes, stored as 16, while width 64
  // gives 128 and needs no padding.
  const uint32_t rowSize = (static_cast<uint32_t>(c.Width) * 2 + 3) / 4 * 4;
  EXPECT_EQ(file.BitsPerPixel(), 16);
  EXPECT_EQ(file.Compression(), 0u);  // uncompressed RGB: 5-5-5
  EXPECT_EQ(file.ColorsUsed(), 0u);
  // 14 bytes of file header plus 40 of info header, with no masks or palette between them and the
  // pixels.
  EXPECT_EQ(file.PixelOffset(), 54u);
  EXPECT_EQ(file.Width(), c.Width);
  EXPECT_EQ(file.Height(), c.Height);
  EXPECT_EQ(file.ImageSize(), rowSize * c.Height);
  EXPECT_EQ(file.Bytes.size(), 54u + rowSize * c.Height);
  const auto rgb = TestPictureRgb(c.Picture);
  for (int y = 0; y < c.Height; ++y)
    for (int x = 0; x < c.Width; ++x) {
      const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * c.Width + x) * 3;
      // Expects the low three bits cut off, not rounded: 0x87 becomes 0x80.
      EXPECT_EQ(file.Pixel(x, y), RGB(p[0] & 0xF8, p[1] & 0xF8, p[2] & 0xF8)) << x << ", " << y;
    }
  // The top bit of every pixel is unused.
  for (size_t at = 54; at + 1 < file.Bytes.size(); at += 2) ASSERT_EQ(file.U16(at) & 0x8000, 0) << at;
}

// Names must be unique, so a third case needs more than this two-way choice.
INSTANTIATE_TEST_SUITE_P(Pictures, Depth16,
                         testing::Values(DepthCase{"rgb24.bmp", "sea.bmp", 7, 5},
                                         DepthCase{"photo.jpg", "sky.jpg", 64, 48}),
                         [](const auto& info) { return std::string(info.index ? "jpeg" : "bitmap"); });
