// The band writer: a BMP file written a band at a time, compared byte by byte with the file
// written here field by field.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/LittleEndian.h"
#include "support/WineTestSupport.h"
#include "win/graphics/BmpBandWriter.h"

TEST(BmpBandWriter, AnEightBitPictureHasItsColourTableAfterBothHeadersAndEachBandAtItsPlace) {
  // 3 x 2 pixels at 8 bits: rows of 4 bytes, 256 colours, the pixels from byte 54 + 1024 on.
  const auto layout = MakeBmpLayout(3, 2, 8);
  ASSERT_TRUE(layout);
  RGBQUAD colors[256];
  for (int i = 0; i < 256; ++i)
    colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i ^ 0x5A), 0};
  const uint8_t topRow[4] = {1, 2, 3, 0}, bottomRow[4] = {4, 5, 6, 0};

  const std::string target = MakeTemporaryDirectory("band-writer") + "Solvanta Wallpaper.bmp";
  {
    TBmpBandWriter file(TFilePath::FromAnsi(target), *layout);
    file.WriteColorTable(colors);
    // The bands in any order: each goes where its rows lie.
    file.WriteRows(1, 1, bottomRow);
    file.WriteRows(0, 1, topRow);
    file.Commit();
  }

  std::string expected(14 + 40, '\0');
  expected[0] = 'B';
  expected[1] = 'M';
  Put32At(expected, 2, 14 + 40 + 1024 + 8);
  Put32At(expected, 10, 14 + 40 + 1024);
  Put32At(expected, 14, 40);
  Put32At(expected, 18, 3);
  Put32At(expected, 22, 2);
  Put16At(expected, 26, 1);
  Put16At(expected, 28, 8);
  Put32At(expected, 34, 8);
  Put32At(expected, 46, 256);
  for (const RGBQUAD& color : colors)
    for (BYTE part : {color.rgbBlue, color.rgbGreen, color.rgbRed, color.rgbReserved})
      expected.push_back(static_cast<char>(part));
  expected.append(reinterpret_cast<const char*>(bottomRow), 4);
  expected.append(reinterpret_cast<const char*>(topRow), 4);

  const std::string written = ReadFileBytes(target);
  ASSERT_EQ(written.size(), expected.size());
  const auto differ = std::mismatch(written.begin(), written.end(), expected.begin());
  EXPECT_EQ(differ.first, written.end()) << "the first byte that differs: " << (differ.first - written.begin());
}
