/*
 * Checks the functions that tell picture formats apart by a file name or by raw bytes, without
 * opening any file. Two tables drive the name checks. The icon and metafile checks build minimal
 * data in memory with IconDirectory and Placeable, then spoil one thing at a time, a field or the
 * length, so that a refusal has a single cause.
 */
#include "win/GraphicFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(GraphicFormats, ExtensionIsTheTextAfterTheLastDotOfTheName) {
  // The dot in C:\a.b\name belongs to a folder and must not count, and C:sky.bmp has a drive
  // without a backslash. The extension keeps its case as written.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Pictures\\sea.JPG", "JPG"}, {"C:\\a.b\\name", ""},      {"C:\\dir\\archive.tar.jpeg", "jpeg"},
      {"name.", ""},                    {"noext", ""},              {"C:sky.bmp", "bmp"},
      {"C:\\Фото\\лес.Ico", "Ico"},
  };
  for (const auto& [path, extension] : cases) EXPECT_EQ(FileExtension(path), extension) << path;
}

TEST(GraphicFormats, RegisteredExtensionsMatchInAnyCase) {
  // jpe and bmpx rule out matching by prefix: jpe is the beginning of jpeg, and bmpx begins with
  // bmp.
  const std::pair<const char*, TGraphicKind> cases[] = {
      {"bmp", gkBitmap}, {"BMP", gkBitmap},   {"ico", gkIcon},  {"Wmf", gkMetafile}, {"EMF", gkMetafile},
      {"jpg", gkJpeg},   {"JPEG", gkJpeg},    {"jPeG", gkJpeg}, {"gif", gkNone},     {"png", gkNone},
      {"", gkNone},      {"jpe", gkNone},     {"bmpx", gkNone},
  };
  for (const auto& [extension, kind] : cases) EXPECT_EQ(RegisteredGraphicKind(extension), kind) << extension;
}

namespace {
// An icon directory whose images are bare 40-byte headers of the given sizes and depths.
std::vector<uint8_t> IconDirectory(const std::vector<std::array<int, 3>>& images, uint16_t type = 1) {
  const size_t count = images.size();
  // With two images the entries start at 6 and 22 and the image headers at 38 and 78.
  std::vector<uint8_t> data(6 + 16 * count + 40 * count, 0);
  // Type, count and depth are 16-bit little-endian fields. Writing the low byte is enough for
  // values up to 255, since the rest of the buffer is zero.
  data[2] = static_cast<uint8_t>(type);
  data[4] = static_cast<uint8_t>(count);
  for (size_t i = 0; i < count; ++i) {
    uint8_t* entry = data.data() + 6 + 16 * i;
    entry[0] = static_cast<uint8_t>(images[i][0]);
    entry[1] = static_cast<uint8_t>(images[i][1]);
    entry[6] = static_cast<uint8_t>(images[i][2]);
    const uint32_t size = 40, offset = static_cast<uint32_t>(6 + 16 * count + 40 * i);
    std::memcpy(entry + 8, &size, 4);
    std::memcpy(entry + 12, &offset, 4);
    // Only the size field of the image header is filled, so the width and depth the tests expect
    // can come from the directory entry alone.
    std::memcpy(data.data() + offset, &size, 4);
  }
  return data;
}
}  // namespace

TEST(IconFiles, TheImageNearestTheAskedSizeWinsAndThenTheDeepest) {
  // For 32 x 32 two images fit exactly and the depth decides, 32 over 4. For 44 x 44 none fits: 48
  // is 4 away and 32 is 12 away, so 48 wins.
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
  // The entry claims 40 bytes at offset 22, which end at 62, the exact length of the buffer. One
  // byte less leaves the image partly outside.
  auto outside = IconDirectory({{32, 32, 32}});
  outside.resize(outside.size() - 1);
  EXPECT_FALSE(ChooseIconImage(outside.data(), outside.size(), 32, 32));
}

namespace {
std::vector<uint8_t> Placeable(int16_t right, int16_t bottom, uint16_t inch, bool goodSum = true) {
  std::vector<uint8_t> data(22 + 18, 0);
  const uint32_t key = 0x9AC6CDD7;
  std::memcpy(data.data(), &key, 4);
  std::memcpy(data.data() + 10, &right, 2);
  std::memcpy(data.data() + 12, &bottom, 2);
  std::memcpy(data.data() + 14, &inch, 2);
  uint16_t sum = 0;
  // XOR of the ten 16-bit words in front of the sum, so it has to be taken after the key, box and
  // units are written.
  for (int i = 0; i < 10; ++i) sum ^= static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
  if (!goodSum) sum ^= 1;
  std::memcpy(data.data() + 20, &sum, 2);
  const uint16_t type = 1, words = 9;
  std::memcpy(data.data() + 22, &type, 2);
  std::memcpy(data.data() + 24, &words, 2);
  return data;
}
}  // namespace

TEST(Metafiles, PlaceableHeaderNeedsItsKeyChecksumAndUnits) {
  auto data = Placeable(1440, 720, 1440);
  const auto header = ParsePlaceableHeader(data.data(), data.size());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->Right, 1440);
  EXPECT_EQ(header->Bottom, 720);
  EXPECT_EQ(header->Inch, 1440);
  data = Placeable(1440, 720, 1440, false);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size()));
  // The sum is computed over the changed fields and is correct here, so the refusal comes from the
  // zero units, and below from the box of no width.
  data = Placeable(1440, 720, 0);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size()));
  data = Placeable(0, 720, 1440);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size()));
}

TEST(Metafiles, EnhancedMetafileIsKnownByItsHeaderRecord) {
  std::vector<uint8_t> data(88, 0);
  const uint32_t type = 1, size = 88, signature = 0x464D4520;
  std::memcpy(data.data(), &type, 4);
  std::memcpy(data.data() + 4, &size, 4);
  std::memcpy(data.data() + 40, &signature, 4);
  EXPECT_TRUE(IsEnhancedMetafile(data.data(), data.size()));
  data[40] = 0;
  EXPECT_FALSE(IsEnhancedMetafile(data.data(), data.size()));
  EXPECT_FALSE(IsEnhancedMetafile(data.data(), 40));
}
