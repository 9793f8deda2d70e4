// The whole program started with "change the wallpaper at start" on and a damaged or hostile
// picture as the current row: the start shows the reader's message and the program goes on,
// with the desktop as it was.

#include <gtest/gtest.h>

#include <string>

#include "support/DialogWatcher.h"
#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/StoredSettings.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"
#include "wallpaper/DesktopValues.h"
#include "win/system/Handles.h"

namespace {

const char kTitle[] = "Solvanta' Tapestrel";

// Message is the reader's text without the full stop that the error box adds: "Bitmap image is not
// valid" is shown as "Bitmap image is not valid.".
struct StartCase {
  const char* Picture;
  const char* Message;
};

class DamagedPictureStart : public testing::TestWithParam<StartCase> {};

// The settings and the list have to be in place before KorvexProcess is created, as the start
// depends on them. The checks then follow the start in order: the error box, the main window, an
// answered message, and last the unchanged wallpaper.
TEST_P(DamagedPictureStart, ShowsTheMessageAndTheProgramGoesOn) {
  const StartCase c = GetParam();
  const std::string picture = TestPicture(c.Picture);
  DeleteSolvantaKey();
  StoreSettings({{"Loading", 1}}, picture);
  const std::string exe = KorvexProcess::Install(kProgramDir);
  const std::string listFile = ListFile();
  // Clears a read-only attribute, which would keep the list from being rewritten.
  SetFileAttributesA(listFile.c_str(), FILE_ATTRIBUTE_NORMAL);
  WriteFileBytes(listFile, "[Files]\r\n" + picture + "=0\r\n");
  // A known value to compare with after the start; a wallpaper change would replace it.
  SetDesktopValue("Wallpaper", "C:\\before.bmp");

  // Watches before the program starts, since the box comes up during the start.
  DialogWatcher watcher(kTitle, IDOK, 0);
  KorvexProcess program(exe);
  ASSERT_TRUE(watcher.WaitForCount(1, std::chrono::seconds(30)))
      << "no error box; still running: " << program.Running();
  EXPECT_EQ(watcher.Seen().front().Text, std::string(c.Message) + ".");
  EXPECT_EQ(watcher.Seen().front().OwnerProcess, program.Id());
  ASSERT_NE(program.WaitForMainWindow(), nullptr);
  EXPECT_TRUE(program.Running());
  // WM_NULL does nothing, so an answer within 5 seconds shows just that the main window's thread
  // is handling messages.
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutA(program.FindWindowOfClass("TFormMain"), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result),
            0);
  EXPECT_EQ(DesktopValue("Wallpaper"), "C:\\before.bmp");
  // Counted again at the end, so that a second box that came up after the first fails the test.
  EXPECT_EQ(watcher.Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DamagedPictureStart,
                         testing::Values(StartCase{"pen-handle.emf", "Metafile is not valid"},
                                         StartCase{"text-offset.emf", "Metafile is not valid"},
                                         StartCase{"polyline-count.emf", "Metafile is not valid"},
                                         StartCase{"zero-record.emf", "Metafile is not valid"},
                                         StartCase{"select-object.wmf", "Metafile is not valid"},
                                         StartCase{"delete-object.wmf", "Metafile is not valid"},
                                         // Shapes far larger than their frames, which would keep the player busy.
                                         StartCase{"huge-ellipse.emf", "Metafile is not valid"},
                                         StartCase{"huge-ellipse.wmf", "Metafile is not valid"},
                                         StartCase{"empty.bmp", "Bitmap image is not valid"}),
                         [](const auto& info) { return TestNameOfFile(info.param.Picture); });

}  // namespace
