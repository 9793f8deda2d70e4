// ChangeWallpaper through a real main window: every kind of picture into the work bitmap,
// the desktop values it leaves, and every failure with its message.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <jerror.h>
#include <jpeglib.h>

#include "RenderChecks.h"
#include "RendererSession.h"
#include "base/Exceptions.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"
#include "win/system/Handles.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
// In place of a colour: every pixel is compared with what PIL reads from the picture.
constexpr COLORREF kAllPixels = 0xFFFFFFFF;

// The header of a work bitmap of width x height at 32 bits per pixel, field by field.
void ExpectWorkBitmapHeader(const TBmpFileView& file, int width, int height) {
  const uint32_t imageSize = static_cast<uint32_t>(width) * 4 * static_cast<uint32_t>(height);
  EXPECT_EQ(file.Bytes.substr(0, 2), "BM");
  EXPECT_EQ(file.FileSize(), file.Bytes.size());
  EXPECT_EQ(file.Bytes.size(), 54u + imageSize);
  EXPECT_EQ(file.U16(6), 0);
  EXPECT_EQ(file.U16(8), 0);
  EXPECT_EQ(file.PixelOffset(), 54u);
  EXPECT_EQ(file.U32(14), 40u);
  EXPECT_EQ(file.Width(), width);
  EXPECT_EQ(file.Height(), height);
  EXPECT_EQ(file.U16(26), 1);
  EXPECT_EQ(file.BitsPerPixel(), 32);  // the display of the tests is 24 bits deep
  EXPECT_EQ(file.Compression(), 0u);
  EXPECT_EQ(file.ImageSize(), imageSize);
  EXPECT_EQ(file.U32(38), 0u);
  EXPECT_EQ(file.U32(42), 0u);
  EXPECT_EQ(file.ColorsUsed(), 0u);
  EXPECT_EQ(file.U32(50), 0u);
}

// The pixels the picture must give (R G B, rows top first): as PIL reads it, or, for a CMYK
// JPEG with its samples beside it, each colour ink times black over 255 (inverted as Adobe
// stores them), as the program converts them.
std::vector<uint8_t> ExpectedRgb(const std::string& picture) {
  if (!FileExists(TestPicture(picture + ".cmyk"))) return TestPictureRgb(picture);
  const std::string cmyk = ReadFileBytes(TestPicture(picture + ".cmyk"));
  std::vector<uint8_t> rgb;
  for (size_t at = 0; at + 4 <= cmyk.size(); at += 4)
    for (int channel = 0; channel < 3; ++channel)
      rgb.push_back(
          static_cast<uint8_t>(static_cast<uint8_t>(cmyk[at + channel]) * static_cast<uint8_t>(cmyk[at + 3]) / 255));
  return rgb;
}

testing::AssertionResult MatchesRgb(const TBmpFileView& file, const std::string& picture, int tolerance) {
  const auto rgb = ExpectedRgb(picture);
  if (rgb.size() != static_cast<size_t>(file.Width()) * file.Height() * 3)
    return testing::AssertionFailure() << picture << ": " << rgb.size() / 3 << " pixels expected";
  for (int y = 0; y < file.Height(); ++y)
    for (int x = 0; x < file.Width(); ++x) {
      const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * file.Width() + x) * 3;
      const COLORREF pixel = file.Pixel(x, y);
      if (std::abs(GetRValue(pixel) - p[0]) > tolerance || std::abs(GetGValue(pixel) - p[1]) > tolerance ||
          std::abs(GetBValue(pixel) - p[2]) > tolerance)
        return testing::AssertionFailure() << picture << ": pixel (" << x << ", " << y << ") differs";
    }
  return testing::AssertionSuccess();
}

struct KindCase {
  const char* Picture;
  const char* Name;  // the row's file name: its extension chooses the reader
  int Width, Height;
  // Where the work bitmap must show the picture's colour, and where white.
  POINT Painted;
  COLORREF Colour;
  POINT Unpainted;
};
}  // namespace

class RenderedKinds : public testing::TestWithParam<KindCase> {};

TEST_P(RenderedKinds, GiveAWorkBitmapAtThePicturesOwnSizeOnTheDesktop) {
  const KindCase c = GetParam();
  RendererSession session({{c.Picture, c.Name, 1}});
  session.Form().ChangeWallpaper(0);

  const TBmpFileView file(ReadFileBytes(session.WorkBitmap()));
  const int width = c.Width ? c.Width : DisplayPixelsPerInch();
  const int height = c.Height ? c.Height : DisplayPixelsPerInch() / 2;
  ExpectWorkBitmapHeader(file, width, height);
  if (c.Colour == kAllPixels) {
    EXPECT_TRUE(MatchesRgb(file, c.Picture, 0));
  } else {
    EXPECT_EQ(file.Pixel(c.Painted.x, c.Painted.y), c.Colour);
    EXPECT_EQ(file.Pixel(c.Unpainted.x, c.Unpainted.y), kWhite);
  }
  // The fourth byte of each 32-bit pixel is unused, and 0 whatever drew the pixel.
  for (size_t at = file.PixelOffset() + 3; at < file.Bytes.size(); at += 4)
    ASSERT_EQ(file.Bytes[at], '\0') << "byte " << at;
  EXPECT_EQ(DesktopValue("Wallpaper"), session.WorkBitmap());
  EXPECT_EQ(SystemWallpaper(), session.WorkBitmap());
  EXPECT_EQ(DesktopValue("TileWallPaper"), "1");
  EXPECT_EQ(DesktopValue("WallpaperStyle"), "0");
}

// Width 0 stands for the metafiles' inch (their natural size depends on the display).
INSTANTIATE_TEST_SUITE_P(
    Kinds, RenderedKinds,
    testing::Values(KindCase{"rgb24.bmp", "sea.bmp", 7, 5, {}, kAllPixels, {}},
                    KindCase{"rgb24.bmp", "sea.Bmp", 7, 5, {}, kAllPixels, {}},
                    KindCase{"rgb24.bmp", "bitmap.GIF", 7, 5, {}, kAllPixels, {}},
                    // Red pixels that start 16 bytes after the headers, where the file header says.
                    KindCase{"gap24.bmp", "gap.bmp", 7, 5, {}, kAllPixels, {}},
                    KindCase{"photo.jpg", "sky.jpg", 64, 48, {}, kAllPixels, {}},
                    KindCase{"photo.jpg", "sky.Jpeg", 64, 48, {}, kAllPixels, {}},
                    KindCase{"photo.jpg", "sky.JPEG", 64, 48, {}, kAllPixels, {}},
                    // Two bands of rows; grey; CMYK.
                    KindCase{"wide.jpg", "field.jpg", 1000, 700, {}, kAllPixels, {}},
                    KindCase{"gray.jpg", "grey.jpg", 40, 30, {}, kAllPixels, {}},
                    KindCase{"cmyk-black.jpg", "ink.jpg", 40, 30, {}, kAllPixels, {}},
                    // Transparent pixels of the icon stay white.
                    KindCase{"two-sizes.ico", "star.ico", 32, 32, {3, 3}, RGB(255, 0, 0), {24, 8}},
                    KindCase{"picture.wmf", "plan.WMF", 0, 0, {10, 10}, RGB(255, 0, 0), {80, 10}},
                    KindCase{"picture.emf", "plan.emf", 0, 0, {10, 10}, RGB(0, 0, 255), {80, 10}}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(Renderer, AJpegOf3000By2000GivesAWorkBitmapOf3000By2000) {
  const std::string directory = MakeTemporaryDirectory("render-large");
  {
    // A plain picture written here with libjpeg: the size is what matters.
    const std::string path = directory + "large.jpg";
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = 3000;
    info.image_height = 2000;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(3000 * 3);
    for (int y = 0; y < 2000; ++y) {
      for (int x = 0; x < 3000; ++x) {
        row[x * 3] = static_cast<uint8_t>(x / 12);
        row[x * 3 + 1] = static_cast<uint8_t>(y / 8);
        row[x * 3 + 2] = 128;
      }
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
  }
  WriteListFile("[Files]\r\n" + directory + "large.jpg=0\r\n");
  {
    MainFormSession session;
    session.Form().ChangeWallpaper(0);
  }
  RemoveListFile();
  const TBmpFileView file(ReadFileBytes(WorkBitmapPath()));
  ExpectWorkBitmapHeader(file, 3000, 2000);
}

TEST(Renderer, EachModeReachesTheDesktop) {
  RendererSession session({{"rgb24.bmp", "a.bmp", 0}, {"rgb24.bmp", "b.bmp", 1}, {"rgb24.bmp", "c.bmp", 2}});
  const std::pair<const char*, const char*> expected[] = {{"0", "0"}, {"1", "0"}, {"0", "2"}};
  for (int row = 0; row < 3; ++row) {
    session.Form().ChangeWallpaper(row);
    EXPECT_EQ(DesktopValue("TileWallPaper"), expected[row].first) << row;
    EXPECT_EQ(DesktopValue("WallpaperStyle"), expected[row].second) << row;
  }
}

TEST(Renderer, TheWorkBitmapPathHasOneBackslashBeforeItsName) {
  RendererSession session({{"rgb24.bmp", "a.bmp", 0}});
  session.Form().ChangeWallpaper(0);
  EXPECT_EQ(DesktopValue("Wallpaper"), WorkBitmapPath());
}

TEST(Renderer, AnUnknownExtensionWritesNothingAndSetsTheWorkBitmapAgainWithItsMode) {
  RendererSession session({{"rgb24.bmp", "first.bmp", 0}, {"photo.jpg", "shot.png", 1}, {"rgb24.bmp", "README", 2}});
  session.Form().ChangeWallpaper(0);
  const std::string before = ReadFileBytes(session.WorkBitmap());
  ASSERT_FALSE(before.empty());
  const std::pair<const char*, const char*> expected[] = {{"1", "0"}, {"0", "2"}};
  for (int row = 1; row <= 2; ++row) {
    SetDesktopValue("Wallpaper", "elsewhere.bmp");
    session.Form().ChangeWallpaper(row);
    EXPECT_EQ(ReadFileBytes(session.WorkBitmap()), before) << row;
    EXPECT_EQ(DesktopValue("Wallpaper"), session.WorkBitmap()) << row;
    EXPECT_EQ(DesktopValue("TileWallPaper"), expected[row - 1].first) << row;
    EXPECT_EQ(DesktopValue("WallpaperStyle"), expected[row - 1].second) << row;
  }
  // With no work bitmap yet, none appears.
  DeleteFileA(session.WorkBitmap().c_str());
  session.Form().ChangeWallpaper(1);
  EXPECT_FALSE(FileExists(session.WorkBitmap()));
  EXPECT_EQ(DesktopValue("Wallpaper"), session.WorkBitmap());
}

TEST(Renderer, EachFailureLeavesWithItsMessageAndChangesNothing) {
  RendererSession session({
      {"rgb24.bmp", "good.bmp", 0},
      {"", "missing.jpg", 1},
      {"real.gif", "real.gif", 1},
      {"text.bmp", "text.BMP", 1},
      {"text.ico", "text.ico", 1},
      {"plain.wmf", "plain.wmf", 1},
      {"text.emf", "text.emf", 1},
      {"text.jpg", "text.jpg", 1},
      {"nodqt.jpg", "nodqt.jpeg", 1},
      {"empty.bmp", "empty.jpg", 1},
      // A file with no pixels is no picture: the desktop keeps the last good wallpaper.
      {"empty.bmp", "empty.bmp", 1},
      {"truncated.bmp", "truncated.bmp", 1},
      // Metafiles whose records would hang the player or make it read outside its tables.
      {"zero-record.emf", "zero-record.emf", 1},
      {"size9-record.emf", "size9-record.emf", 1},
      {"pen-handle.emf", "pen-handle.emf", 1},
      {"text-offset.emf", "text-offset.emf", 1},
      {"polyline-count.emf", "polyline-count.emf", 1},
      {"inverted-frame.emf", "inverted-frame.emf", 1},
      {"overflow-frame.emf", "overflow-frame.emf", 1},
      {"select-object.wmf", "select-object.wmf", 1},
      {"delete-object.wmf", "delete-object.wmf", 1},
      // libjpeg cannot get the memory for the picture it declares.
      {"huger-progressive444.jpg", "huger-progressive444.jpg", 1},
  });
  const std::string messages[] = {
      "",
      "Cannot open file " + session.PicturePath("missing.jpg"),
      "Bitmap image is not valid",
      "Bitmap image is not valid",
      "Icon image is not valid",
      "Metafile is not valid",
      "Metafile is not valid",
      Format("JPEG error #%d", JERR_NO_SOI),
      Format("JPEG error #%d", JERR_NO_QUANT_TABLE),
      Format("JPEG error #%d", JERR_INPUT_EMPTY),
      "Bitmap image is not valid",
      "Bitmap image is not valid",
  };
  session.Form().ChangeWallpaper(0);
  const std::string workBitmap = ReadFileBytes(session.WorkBitmap());
  const std::vector<std::string> components = session.ComponentList();
  for (int row = 1; row < 22; ++row) {
    const std::string expected = row < 12   ? messages[row]
                                 : row < 21 ? "Metafile is not valid"
                                            : "Out of system resources";
    EXPECT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(row); }), expected) << row;
    // The desktop is not touched, the work bitmap is as it was, no render surface is left.
    EXPECT_EQ(DesktopValue("TileWallPaper"), "0") << row;
    EXPECT_EQ(SystemWallpaper(), session.WorkBitmap()) << row;
    EXPECT_EQ(ReadFileBytes(session.WorkBitmap()), workBitmap) << row;
    EXPECT_EQ(session.ComponentList(), components) << row;
  }
}

TEST(Renderer, AWorkBitmapThatCannotBeWrittenFailsWithItsPath) {
  RendererSession session({{"rgb24.bmp", "good.bmp", 0}, {"photo.jpg", "other.jpg", 1}});
  session.Form().ChangeWallpaper(0);
  const std::vector<std::string> components = session.ComponentList();
  {
    // Another program holds the work bitmap and shares it with nobody.
    UniqueFile holder(CreateFileA(session.WorkBitmap().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(1); }), "Cannot create file " + session.WorkBitmap());
  }
  EXPECT_EQ(DesktopValue("TileWallPaper"), "0");
  EXPECT_EQ(session.ComponentList(), components);
}

TEST(Renderer, WithoutTheDesktopKeyTheChangeFailsAndCreatesNoKey) {
  RendererSession session({{"rgb24.bmp", "good.bmp", 0}});
  const char desktop[] = "Control Panel\\Desktop", backupPath[] = "Software\\KorvexTests\\DesktopBackup";
  UniqueHKey backup;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, backupPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, backup.Put(), nullptr),
      ERROR_SUCCESS);
  ASSERT_EQ(RegCopyTreeA(HKEY_CURRENT_USER, desktop, backup.Get()), ERROR_SUCCESS);
  DeleteUserKey(desktop);

  EXPECT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(0); }), "Failed to set data for 'TileWallPaper'");
  UniqueHKey probe;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, desktop, 0, KEY_READ, probe.Put()), ERROR_SUCCESS);

  UniqueHKey restored;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, desktop, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, restored.Put(), nullptr),
      ERROR_SUCCESS);
  RegCopyTreeA(backup.Get(), nullptr, restored.Get());
  backup.Reset();
  DeleteUserKey("Software\\KorvexTests");
}
