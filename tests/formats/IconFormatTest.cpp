#include "formats/IconFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "support/BitmapFileHeaders.h"
#include "support/LittleEndian.h"

namespace {
// One bitmap image of an icon: the information header (its height counts both masks), the
// colour table at 8 bits or fewer, the colour mask and the 1-bit transparency mask.
std::vector<uint8_t> IconImage(uint32_t width, uint32_t height, uint32_t bits) {
  const uint32_t table = bits <= 8 ? 4u << bits : 0;
  const uint32_t colorRow = (width * bits + 31) / 32 * 4, maskRow = (width + 31) / 32 * 4;
  std::vector<uint8_t> image(40 + table + (colorRow + maskRow) * height, 0);
  Put32At(image, 0, 40);
  Put32At(image, 4, width);
  Put32At(image, 8, height * 2);
  image[12] = 1;
  image[14] = static_cast<uint8_t>(bits);
  return image;
}

// An icon directory of images of the given sizes and depths ({width, height, bits}).
std::vector<uint8_t> IconDirectory(const std::vector<std::array<int, 3>>& images, uint16_t type = 1) {
  const size_t count = images.size();
  std::vector<uint8_t> data(6 + 16 * count, 0);
  data[2] = static_cast<uint8_t>(type);
  data[4] = static_cast<uint8_t>(count);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t side = images[i][0] ? images[i][0] : 256, high = images[i][1] ? images[i][1] : 256;
    const std::vector<uint8_t> image = IconImage(side, high, static_cast<uint32_t>(images[i][2]));
    const size_t at = 6 + 16 * i;
    uint8_t* entry = data.data() + at;
    entry[0] = static_cast<uint8_t>(images[i][0]);
    entry[1] = static_cast<uint8_t>(images[i][1]);
    entry[6] = static_cast<uint8_t>(images[i][2]);
    const uint32_t size = static_cast<uint32_t>(image.size()), offset = static_cast<uint32_t>(data.size());
    Put32At(data, at + 8, size);
    Put32At(data, at + 12, offset);
    data.insert(data.end(), image.begin(), image.end());
  }
  return data;
}
}  // namespace

TEST(IconFiles, TheImageNearestTheAskedSizeWinsAndThenTheDeepest) {
  const auto data = IconDirectory({{16, 16, 32}, {32, 32, 4}, {32, 32, 32}, {48, 48, 32}});
  auto chosen = ChooseIconImage(data.data(), data.size(), 32, 32);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->Width, 32u);
  EXPECT_EQ(chosen->BitCount, 32u);
  chosen = ChooseIconImage(data.data(), data.size(), 44, 44);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->Width, 48u);
  // A size byte of 0 stands for 256.
  const auto large = IconDirectory({{0, 0, 32}});
  chosen = ChooseIconImage(large.data(), large.size(), 32, 32);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->Width, 256u);
}

TEST(IconFiles, RefuseWhatIsNotAnIconFile) {
  EXPECT_FALSE(ChooseIconImage(nullptr, 0, 32, 32));
  const auto cursor = IconDirectory({{32, 32, 32}}, 2);
  EXPECT_FALSE(ChooseIconImage(cursor.data(), cursor.size(), 32, 32));
  const auto none = IconDirectory({});
  EXPECT_FALSE(ChooseIconImage(none.data(), none.size(), 32, 32));
  // The directory counts an image whose entry the bytes do not hold.
  const std::vector<uint8_t> entryMissing = {0, 0, 1, 0, 1, 0};
  EXPECT_FALSE(ChooseIconImage(entryMissing.data(), entryMissing.size(), 32, 32));
  auto outside = IconDirectory({{32, 32, 32}});
  outside.resize(outside.size() - 1);
  EXPECT_FALSE(ChooseIconImage(outside.data(), outside.size(), 32, 32));
}

TEST(IconFiles, RefuseImagesWhoseHeaderDoesNotFitTheirBytes) {
  // Each spoils the one image of a 32 x 32 icon of 8 bits: the directory entry stays right.
  constexpr size_t kImage = 6 + 16;
  const std::pair<const char*, std::function<void(std::vector<uint8_t>&)>> cases[] = {
      {"a width of 0", [](auto& d) { Put32At(d, kImage + 4, 0); }},
      {"a height of 0", [](auto& d) { Put32At(d, kImage + 8, 0); }},
      {"masks taller than the bytes", [](auto& d) { Put32At(d, kImage + 8, 60000); }},
      {"a width past the bytes", [](auto& d) { Put32At(d, kImage + 4, 0x7FFFFFFF); }},
      {"a depth the format has not", [](auto& d) { d[kImage + 14] = 7; }},
      {"a colour table past the bytes", [](auto& d) { Put32At(d, kImage + 32, 0xFFFFFFFF); }},
      {"two planes", [](auto& d) { d[kImage + 12] = 2; }},
      {"compressed rows",
       [](auto& d) {
         Put32At(d, kImage + 16, 1);    // run lengths of 8 bits
         Put32At(d, kImage + 20, 100);  // their bytes, which the image holds
       }},
      {"one row, for two masks", [](auto& d) { Put32At(d, kImage + 8, 1); }},
      {"an image size past the file", [](auto& d) { Put32At(d, 6 + 8, 0xFFFFFF00); }},
      {"a directory whose reserved word is not 0", [](auto& d) { d[0] = 1; }},
  };
  const auto good = IconDirectory({{32, 32, 8}});
  ASSERT_TRUE(ChooseIconImage(good.data(), good.size(), 32, 32));
  for (const auto& [name, spoil] : cases) {
    auto data = good;
    spoil(data);
    EXPECT_FALSE(ChooseIconImage(data.data(), data.size(), 32, 32)) << name;
  }
}

namespace {
// An icon file of one image given byte by byte, with the depth its directory entry gives.
std::vector<uint8_t> IconOf(const std::vector<uint8_t>& image, uint8_t side, uint16_t bits) {
  std::vector<uint8_t> data(6 + 16, 0);
  data[2] = 1;
  data[4] = 1;
  data[6] = side;
  data[7] = side;
  Put16At(data, 6 + 6, bits);
  const uint32_t size = static_cast<uint32_t>(image.size()), offset = 22;
  Put32At(data, 6 + 8, size);
  Put32At(data, 6 + 12, offset);
  data.insert(data.end(), image.begin(), image.end());
  return data;
}

// The start of a PNG image: its signature and header chunk.
std::vector<uint8_t> PngImage(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t value : {width, height})
    for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<uint8_t>(value >> shift));
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return png;
}
}  // namespace

TEST(IconFiles, ImagesAreCheckedByTheirOwnKind) {
  // A core header (12 bytes) of 16 x 32 at 24 bits with room for both masks: icons do not have it.
  const std::vector<uint8_t> core = CoreHeaderIn(12 + (48 + 4) * 16, 16, 32, 24);
  // A 32 x 32 image of 8 bits whose bytes end before its transparency mask does: the header,
  // the colour table and the colour mask (32 rows of 32 bytes), then the mask's rows of 4 bytes.
  const std::vector<uint8_t> whole = IconImage(32, 32, 8);
  const std::vector<uint8_t> colorMaskOnly(whole.begin(), whole.begin() + 40 + 1024 + 32 * 32);
  const std::vector<uint8_t> oneByteShort(whole.begin(), whole.end() - 1);
  const struct {
    const char* Name;
    std::vector<uint8_t> Data;
  } refused[] = {
      {"an image of 4 bytes at the end of the file", IconOf({0x89, 'P', 'N', 'G'}, 16, 32)},
      {"a PNG image of 1000 pixels across", IconOf(PngImage(1000, 16), 0, 32)},
      {"a bitmap image with a core header", IconOf(core, 16, 24)},
      {"a bitmap image of the colour mask only", IconOf(colorMaskOnly, 32, 8)},
      {"a bitmap image a byte short of its transparency mask", IconOf(oneByteShort, 32, 8)},
  };
  for (const auto& c : refused) {
    const std::vector<uint8_t> exact(c.Data);  // no spare capacity after the last byte
    EXPECT_FALSE(ChooseIconImage(exact.data(), exact.size(), 32, 32)) << c.Name;
  }

  const auto wholeIcon = IconOf(whole, 32, 8);
  EXPECT_TRUE(ChooseIconImage(wholeIcon.data(), wholeIcon.size(), 32, 32)) << "the same image with both masks";

  // Where the directory gives no depth, the image's own counts: 32 for a PNG image.
  const auto png = IconOf(PngImage(16, 16), 16, 0);
  const auto chosen = ChooseIconImage(png.data(), png.size(), 32, 32);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->BitCount, 32u);
  auto bitmap = IconDirectory({{32, 32, 8}});
  bitmap[6 + 6] = 0;
  const auto fromHeader = ChooseIconImage(bitmap.data(), bitmap.size(), 32, 32);
  ASSERT_TRUE(fromHeader);
  EXPECT_EQ(fromHeader->BitCount, 8u);
}
