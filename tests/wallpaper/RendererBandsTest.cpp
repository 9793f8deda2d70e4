// The work bitmap made band by band: a read that fails late leaves the work bitmap and the
// desktop as they were; pictures larger than a 32-bit address space can hold at once render
// whole; sizes that no work bitmap can have fail with a clear message.

#include <gtest/gtest.h>

#include <jerror.h>

#include <functional>

#include "RenderChecks.h"
#include "RendererSession.h"
#include "base/Exceptions.h"
#include "support/BitmapFileHeaders.h"
#include "support/LittleEndian.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"
#include "win/system/Handles.h"

namespace {
uint64_t FileSizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A file name as a test's name: dots become underscores.
std::string TestNameOf(std::string name) {
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

int DisplayRasterDepth() {
  UniqueWindowDc screen(nullptr);
  UniqueHBitmap probe(CreateCompatibleBitmap(screen.Get(), 1, 1));
  BITMAP info{};
  GetObjectA(probe.Get(), sizeof(info), &info);
  return info.bmBitsPixel;
}

// The session's picture 0 rendered, then picture 1, a JPEG whose read fails for want of its end:
// the error reaches the caller, and the work bitmap, the desktop's value and the folder of the
// work bitmap are as the first render left them.
void ExpectAFailedJpegReadChangesNothing(RendererSession& session) {
  session.Form().ChangeWallpaper(0);
  const std::string before = ReadFileBytes(session.WorkBitmap());
  SetDesktopValue("Wallpaper", "elsewhere.bmp");
  EXPECT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(1); }), Format("JPEG error #%d", JERR_EOI_EXPECTED));
  EXPECT_TRUE(SameBytes(ReadFileBytes(session.WorkBitmap()), before));
  EXPECT_EQ(DesktopValue("Wallpaper"), "elsewhere.bmp");
  EXPECT_EQ(WorkBitmapFamily(session.WorkBitmap()), std::vector<std::string>{kWorkBitmapName});
}
}  // namespace

TEST(BandedRender, AReadThatFailsAfterTheLastRowLeavesTheWorkBitmapAndTheDesktop) {
  RendererSession session({{"rgb24.bmp", "good.bmp", 0}, {"second-scan.jpg", "broken.jpg", 1}});
  ExpectAFailedJpegReadChangesNothing(session);
  EXPECT_EQ(DesktopValue("TileWallPaper"), "0");
  EXPECT_EQ(SystemWallpaper(), session.WorkBitmap());
}

TEST(BandedRender, AJpegOfMoreScansThanAnyPictureHasIsRefusedAndChangesNothing) {
  // 4096 x 4096, its last scan header 20,000 times over, and 16000 x 16000 of 500 scans: libjpeg
  // alone would take most of a minute over either.
  for (const char* name : {"many-scans.jpg", "flood-scans.jpg"}) {
    SCOPED_TRACE(name);
    RendererSession session({{"rgb24.bmp", "good.bmp", 0}, {name, name, 1}});
    ExpectAFailedJpegReadChangesNothing(session);
  }
}

namespace {
// A small JPEG whose header declares width x height: libjpeg decodes its own rows and fills
// the rest, so the whole declared size is rendered from a file of a few kilobytes.
std::string JpegDeclaring(int width, int height) {
  std::string data = ReadFileBytes(TestPicture("photo.jpg"));
  for (size_t at = 2; at + 9 < data.size();) {
    const auto marker = static_cast<uint8_t>(data[at + 1]);
    if (marker == 0xC0 || marker == 0xC2) {
      data[at + 5] = static_cast<char>(height >> 8);
      data[at + 6] = static_cast<char>(height);
      data[at + 7] = static_cast<char>(width >> 8);
      data[at + 8] = static_cast<char>(width);
      return data;
    }
    at += 2 + (static_cast<uint8_t>(data[at + 2]) << 8 | static_cast<uint8_t>(data[at + 3]));
  }
  ADD_FAILURE() << "photo.jpg has no frame header";
  return data;
}

// A 24-bit BMP of width x height whose pixels are all zero (black): headers, then a file
// extended to its full size without writing the rows.
void WriteBlackBitmap(const std::string& path, uint32_t width, uint32_t height) {
  const uint64_t rowSize = (width * 3ull + 3) / 4 * 4;
  const uint64_t fileSize = 54 + rowSize * height;
  WriteFileBytes(path, Bitmap24FileHeaders(width, height));
  UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(fileSize);
  ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(file.Get()));
}

// `size` bytes of a file from `offset` on, without reading the rest.
std::string FileBytesAt(const std::string& path, uint64_t offset, size_t size) {
  UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN);
  std::string bytes(size, '\0');
  DWORD got = 0;
  ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(size), &got, nullptr);
  bytes.resize(got);
  return bytes;
}

struct HugeCase {
  const char* Name;
  uint32_t Width, Height;
};
}  // namespace

class HugePictures : public testing::TestWithParam<HugeCase> {};

TEST_P(HugePictures, RenderWholeAtTheirOwnSize) {
  const HugeCase c = GetParam();
  ASSERT_EQ(DisplayRasterDepth(), 32);
  RendererSession session({{"", c.Name, 0}});
  const std::string path = session.PicturePath(c.Name);
  if (Extension(c.Name) == ".jpg")
    WriteFileBytes(path, JpegDeclaring(static_cast<int>(c.Width), static_cast<int>(c.Height)));
  else
    WriteBlackBitmap(path, c.Width, c.Height);

  ASSERT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(0); }), kNoException);
  const uint64_t imageSize = 4ull * c.Width * c.Height;
  EXPECT_EQ(FileSizeOf(session.WorkBitmap()), 54 + imageSize);
  const TBmpFileView head(FileBytesAt(session.WorkBitmap(), 0, 54));
  EXPECT_EQ(head.FileSize(), 54 + imageSize);
  EXPECT_EQ(head.Width(), static_cast<int32_t>(c.Width));
  EXPECT_EQ(head.Height(), static_cast<int32_t>(c.Height));
  EXPECT_EQ(head.BitsPerPixel(), 32);
  EXPECT_EQ(head.ImageSize(), imageSize);
  // The bottom row comes first; the JPEG's rows beyond its data are mid-grey, the bitmap's black.
  const std::string bottomLeft = FileBytesAt(session.WorkBitmap(), 54, 4);
  const std::string topRight = FileBytesAt(session.WorkBitmap(), 54 + imageSize - 4, 4);
  const std::string expected = Extension(c.Name) == ".jpg" ? std::string("\x80\x80\x80\0", 4) : std::string(4, '\0');
  EXPECT_EQ(bottomLeft, expected);
  if (Extension(c.Name) != ".jpg") {
    EXPECT_EQ(topRight, expected);
  }
  EXPECT_EQ(DesktopValue("Wallpaper"), session.WorkBitmap());
  EXPECT_EQ(WorkBitmapFamily(session.WorkBitmap()), std::vector<std::string>{kWorkBitmapName});
  DeleteFileA(session.WorkBitmap().c_str());
  DeleteFileA(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugePictures,
                         testing::Values(HugeCase{"150mp.jpg", 15000, 10000}, HugeCase{"300mp.jpg", 20000, 15000},
                                         HugeCase{"150mp.bmp", 12248, 12248}),
                         [](const auto& info) { return TestNameOf(info.param.Name); });

namespace {
struct DeclaredCase {
  const char* Name;
  uint32_t Width, Height;
  const char* Message;
};
}  // namespace

class DeclaredSizes : public testing::TestWithParam<DeclaredCase> {};

// Sizes that no work bitmap can have, or that the file does not hold: a clear message before
// anything is allocated, the work bitmap and the desktop as they were, and the program goes on.
TEST_P(DeclaredSizes, BeyondWhatCanBeRenderedFailWithAClearMessage) {
  const DeclaredCase c = GetParam();
  RendererSession session({{"rgb24.bmp", "good.bmp", 0}, {"", c.Name, 1}, {"photo.jpg", "after.jpg", 2}});
  const std::string path = session.PicturePath(c.Name);
  if (Extension(c.Name) == ".jpg") {
    WriteFileBytes(path, JpegDeclaring(static_cast<int>(c.Width), static_cast<int>(c.Height)));
  } else {
    // Headers only: the file holds none of the rows it declares.
    std::string bytes = ReadFileBytes(TestPicture("rgb24.bmp"));
    Put32At(bytes, 18, c.Width);
    Put32At(bytes, 22, c.Height);
    WriteFileBytes(path, bytes);
  }
  session.Form().ChangeWallpaper(0);
  const std::string before = ReadFileBytes(session.WorkBitmap());
  SetDesktopValue("Wallpaper", "elsewhere.bmp");
  EXPECT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(1); }), c.Message);
  EXPECT_TRUE(SameBytes(ReadFileBytes(session.WorkBitmap()), before));
  EXPECT_EQ(DesktopValue("Wallpaper"), "elsewhere.bmp");
  EXPECT_EQ(WorkBitmapFamily(session.WorkBitmap()), std::vector<std::string>{kWorkBitmapName});
  // The next change works as ever.
  EXPECT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(2); }), kNoException);
  EXPECT_EQ(TBmpFileView(ReadFileBytes(session.WorkBitmap())).Width(), 64);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DeclaredSizes,
                         testing::Values(DeclaredCase{"huge.jpg", 65500, 65500, "Out of system resources"},
                                         DeclaredCase{"huge.bmp", 65500, 65500, "Bitmap image is not valid"},
                                         DeclaredCase{"large.bmp", 20000, 20000, "Bitmap image is not valid"},
                                         DeclaredCase{"stride.bmp", 0x7FFFFFFF, 1, "Bitmap image is not valid"}),
                         [](const auto& info) { return TestNameOf(info.param.Name); });

// The row size of a bitmap follows from its width; the image size its header declares is not
// used for uncompressed rows, however large.
TEST(BandedRender, AOnePixelBitmapDeclaringAHugeImageSizeRendersItsPixel) {
  RendererSession session({{"", "pixel.bmp", 0}});
  std::string bytes = ReadFileBytes(TestPicture("rgb24.bmp")).substr(0, 54) + std::string("\x10\x20\x30\0", 4);
  Put32At(bytes, 2, static_cast<uint32_t>(bytes.size()));
  Put32At(bytes, 18, 1);
  Put32At(bytes, 22, 1);
  Put32At(bytes, 34, 0xFFFFFFF0u);
  WriteFileBytes(session.PicturePath("pixel.bmp"), bytes);
  session.Form().ChangeWallpaper(0);
  const TBmpFileView file(ReadFileBytes(session.WorkBitmap()));
  EXPECT_EQ(file.Width(), 1);
  EXPECT_EQ(file.Height(), 1);
  EXPECT_EQ(file.Bytes.size(), 58u);
  EXPECT_EQ(file.Pixel(0, 0), RGB(0x30, 0x20, 0x10));
}

// A list may hold the work bitmap itself: reading it again gives the same file.
TEST(BandedRender, TheWorkBitmapAsThePictureRendersAgainAsItWas) {
  std::string workBitmap, before;
  {
    RendererSession session({{"wide.jpg", "first.jpg", 0}});
    session.Form().ChangeWallpaper(0);
    workBitmap = session.WorkBitmap();
    before = ReadFileBytes(workBitmap);
  }
  WriteListFile("[Files]\r\n" + workBitmap + "=1\r\n");
  {
    MainFormSession session;
    EXPECT_EQ(MessageOf([&] { session.Form().ChangeWallpaper(0); }), kNoException);
  }
  RemoveListFile();
  EXPECT_TRUE(SameBytes(ReadFileBytes(workBitmap), before));
  EXPECT_EQ(DesktopValue("TileWallPaper"), "1");
  EXPECT_EQ(WorkBitmapFamily(workBitmap), std::vector<std::string>{kWorkBitmapName});
}
