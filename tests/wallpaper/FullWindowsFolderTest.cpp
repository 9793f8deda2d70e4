// The whole program's change at start, with the Windows folder on a full disk: whatever the
// picture's kind, the old work bitmap stays byte for byte, nothing is left beside it, and the
// error is shown.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DialogWatcher.h"
#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/SmallDisk.h"
#include "support/StoredSettings.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"
#include "win/system/Registry.h"

namespace {

const char kTitle[] = "Solvanta' Tapestrel";

std::string WindowsFolder() {
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  return std::string(windows) + "\\";
}

// Bytes no render makes: the old work bitmap, as a user's last logon left it. It takes one
// block of the disk (4,096 bytes), less than an icon's or a metafile's raster, so a render
// written over it could not finish.
std::string OldWorkBitmap() {
  std::string bytes = "BM";
  for (int i = 0; bytes.size() < 100; ++i) bytes += static_cast<char>(i * 7 + 3);
  return bytes;
}

struct RenderCase {
  const char* File;
};

class FullWindowsFolder : public testing::TestWithParam<RenderCase> {};

TEST_P(FullWindowsFolder, TheChangeKeepsTheOldWorkBitmapAndSaysSo) {
  const std::string picture = TestPicture(GetParam().File);
  DeleteSolvantaKey();
  StoreSettings({{"Loading", 1}}, picture);
  const std::string exe = KorvexProcess::Install(kProgramDir);
  WriteFileBytes(ListFile(), "[Files]\r\n" + picture + "=0\r\n");

  const std::string workBitmap = WindowsFolder() + kWorkBitmapName;
  SmallDisk disk(WindowsFolder(), 2u << 20);
  ASSERT_TRUE(disk.Mounted()) << disk.Failure();
  // The old work bitmap lies on the small disk itself, not behind a link to the folder beneath.
  DeleteFileA(workBitmap.c_str());
  WriteFileBytes(workBitmap, OldWorkBitmap());
  disk.Fill();
  ASSERT_EQ(disk.FreeBytes(), 0u);

  DialogWatcher watcher(kTitle, IDOK, 0);
  KorvexProcess program(exe);
  ASSERT_TRUE(watcher.WaitForCount(1, std::chrono::seconds(30))) << "no error box";
  EXPECT_EQ(watcher.Seen().front().Text, "Stream write error.");
  const std::string left = ReadFileBytes(workBitmap);
  EXPECT_TRUE(left == OldWorkBitmap()) << "the work bitmap holds " << left.size() << " other bytes";
  EXPECT_EQ(NamesMatching(workBitmap + "*"), (std::vector<std::string>{kWorkBitmapName}));
  TerminateProcess(program.Process(), 1);
  EXPECT_TRUE(program.WaitForExit());
  DeleteFileA(workBitmap.c_str());
}

// Icons and metafiles are drawn whole and saved as one bitmap; Windows bitmaps and JPEG
// pictures are written a band at a time.
INSTANTIATE_TEST_SUITE_P(Pictures, FullWindowsFolder,
                         testing::Values(RenderCase{"two-sizes.ico"}, RenderCase{"picture.emf"},
                                         RenderCase{"picture.wmf"}, RenderCase{"rgb24.bmp"}, RenderCase{"photo.jpg"}),
                         [](const auto& info) { return TestNameOfFile(info.param.File); });

}  // namespace
