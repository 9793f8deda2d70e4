#include "formats/JpegReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jerror.h>

#include "base/Exceptions.h"

namespace {
std::vector<uint8_t> Picture(const std::string& name) {
  std::ifstream file(std::string(KORVEX_TEST_PICTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no exception)";
}
}  // namespace

TEST(JpegReader, ChoosesTheSmallestScaleThatStillCoversTheBox) {
  const struct {
    const char* Name;
    int BoxWidth, BoxHeight;
    int Width, Height;  // the picture's own
    int OutputWidth, OutputHeight;
  } cases[] = {
      {"wide.jpg", 150, 105, 1000, 700, 250, 175},  // 1/4; 1/8 would give 125 x 88
      {"wide.jpg", 125, 88, 1000, 700, 125, 88},  // 1/8 covers it exactly (700 / 8 rounds up)
      {"wide.jpg", 126, 88, 1000, 700, 250, 175},  // one pixel more: 1/4
      {"wide.jpg", 1000, 700, 1000, 700, 1000, 700},
      {"wide.jpg", 2000, 2000, 1000, 700, 1000, 700},  // none covers it: the full size
      {"photo.jpg", 150, 105, 64, 48, 64, 48},
      {"huge-progressive.jpg", 150, 105, 12000, 12000, 1500, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " in " + std::to_string(c.BoxWidth) + "x" + std::to_string(c.BoxHeight));
    const std::vector<uint8_t> data = Picture(c.Name);
    TJpegReader reader(data.data(), data.size());
    EXPECT_EQ(reader.Width(), c.Width);
    EXPECT_EQ(reader.Height(), c.Height);
    reader.ScaleToCover(c.BoxWidth, c.BoxHeight);
    reader.Start();
    EXPECT_EQ(reader.OutputWidth(), c.OutputWidth);
    EXPECT_EQ(reader.OutputHeight(), c.OutputHeight);
  }
}

TEST(JpegReader, AReducedPictureCoversTheBoxAndAveragesThePixels) {
  const std::vector<uint8_t> data = Picture("huge-progressive.jpg");
  const TReducedPicture reduced = DecodeJpegToCover(data.data(), data.size(), 150, 105);
  // 1500 x 1500 at 1/8, then blocks of 10 x 14.
  EXPECT_EQ(reduced.Width, 150);
  EXPECT_EQ(reduced.Height, 108);
  EXPECT_EQ(reduced.Pixels.size(), 150u * 108 * 3);

  // A picture that is already small is kept pixel for pixel.
  const std::vector<uint8_t> small = Picture("photo.jpg");
  const TReducedPicture same = DecodeJpegToCover(small.data(), small.size(), 150, 105);
  ASSERT_EQ(same.Width, 64);
  ASSERT_EQ(same.Height, 48);
  TJpegReader reader(small.data(), small.size());
  reader.Start();
  std::vector<uint8_t> row(64 * 3);
  ASSERT_TRUE(reader.ReadRow(row.data()));
  EXPECT_EQ(std::vector<uint8_t>(same.Pixels.begin(), same.Pixels.begin() + 64 * 3), row);
}

TEST(JpegReader, FailsWithLibjpegsCodeAndOutOfMemoryAsOutOfResources) {
  const std::vector<uint8_t> text = Picture("text.jpg");
  EXPECT_EQ(MessageOf([&] { TJpegReader reader(text.data(), text.size()); }),
            "JPEG error #" + std::to_string(JERR_NO_SOI));
  const std::vector<uint8_t> nodqt = Picture("nodqt.jpg");
  EXPECT_EQ(MessageOf([&] { DecodeJpegToCover(nodqt.data(), nodqt.size(), 150, 105); }),
            "JPEG error #" + std::to_string(JERR_NO_QUANT_TABLE));
  // The coefficients of a progressive 12000 x 12000 picture need far more than 1 MB.
  const std::vector<uint8_t> huge = Picture("huge-progressive.jpg");
  EXPECT_EQ(MessageOf([&] { DecodeJpegToCover(huge.data(), huge.size(), 150, 105, 1u << 20); }),
            "Out of system resources");
}
