// The real program worked through its tray menu as a user does: "О программе..." shows the
// About box, a second "О программе..." while it is open changes nothing, "Настройка..." closes
// it and brings the settings window to the front, and "Выход" ends the program after the
// close sequence (whose last step, the viewer's quit request, reaches a stand-in viewer).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpViewerRecorder.h"
#include "support/DialogWatcher.h"
#include "support/KorvexProcess.h"
#include "support/MouseInput.h"
#include "support/ScreenCapture.h"
#include "support/TrayMenuInput.h"
#include "support/UserInput.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"

namespace {

// Opens the tray menu with a right click on the icon and closes it with Esc.
bool OpenAndDismissTrayMenu(const KorvexProcess& korvex) { return ChooseFromTrayMenu(korvex, {}, VK_ESCAPE); }

// Whether `upper` lies above `lower` among the shown top-level windows.
bool Above(HWND upper, HWND lower) {
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == upper) return true;
    if (window == lower) return false;
  }
  return false;
}

bool Covers(HWND window, HWND other) {
  RECT a{}, b{}, both{};
  GetWindowRect(window, &a);
  GetWindowRect(other, &b);
  return IntersectRect(&both, &a, &b) != FALSE;
}

}  // namespace

TEST(Program, TrayMenuShowsTheAboutBoxAndTheSettingsWindowAndEndsTheProgram) {
  HelpViewerRecorder viewer;
  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  KorvexProcess korvex(KorvexProcess::Install(MakeTemporaryDirectory("about-program")));
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
  EXPECT_EQ(ShownWindowOf(korvex.Id(), "TAboutBox"), nullptr) << "the box waits hidden";

  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayAbout));
  HWND box = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (box = ShownWindowOf(korvex.Id(), "TAboutBox")) != nullptr; }));
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == box; }));
  SaveScreenPng(ArtefactsDirectory() + "program-about-box.png");

  // The tray menu still works while the box is open; "О программе..." again does nothing.
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayAbout));
  EXPECT_EQ(ShownWindowOf(korvex.Id(), "TAboutBox"), box);
  EXPECT_TRUE(korvex.Running());

  // "Настройка..." closes the box and brings the settings window to the front.
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTraySetup));
  HWND settings = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (settings = ShownWindowOf(korvex.Id(), "TFormMain")) != nullptr; }));
  EXPECT_TRUE(PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "TAboutBox") == nullptr; }));
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == settings; }));
  EXPECT_TRUE(IsWindowEnabled(settings));
  SaveScreenPng(ArtefactsDirectory() + "program-settings-window.png");

  // "Выход" runs the close sequence to its end and the program ends.
  // (The viewer's request comes while this thread handles its messages.)
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayExit));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !viewer.Requests().empty(); }));
  EXPECT_EQ(viewer.Requests().back().Command, static_cast<UINT>(HELP_QUIT));
  EXPECT_EQ(viewer.Requests().back().Owner, settings);
  ASSERT_TRUE(korvex.WaitForExit());
  EXPECT_EQ(korvex.ExitCode(), 0u);
  EXPECT_EQ(errorBox.Count(), 0u);
}

TEST(Program, TheTrayMenuLeavesAnOpenAboutBoxInFrontOfTheSettingsWindow) {
  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  KorvexProcess korvex(KorvexProcess::Install(MakeTemporaryDirectory("about-in-front")));
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTraySetup));
  HWND settings = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (settings = ShownWindowOf(korvex.Id(), "TFormMain")) != nullptr; }));
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayAbout));
  HWND box = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (box = ShownWindowOf(korvex.Id(), "TAboutBox")) != nullptr; }));
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == box; }));
  ASSERT_FALSE(IsWindowEnabled(settings)) << "the modal box disables the settings window";

  // The menu brings the program to the front; the box, not the window it disables, stays there.
  ASSERT_TRUE(OpenAndDismissTrayMenu(korvex));
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == box; }))
      << "after Esc the foreground is " << ClassOf(GetForegroundWindow());
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayStartStop));
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == box; }))
      << "after \"Старт\" the foreground is " << ClassOf(GetForegroundWindow());
  SaveScreenPng(ArtefactsDirectory() + "program-about-box-in-front.png");

  PostMessageA(box, WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "TAboutBox") == nullptr; }));
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayExit));
  ASSERT_TRUE(korvex.WaitForExit());
  EXPECT_EQ(errorBox.Count(), 0u);
}

// A double click on the icon shows the settings window and brings it to the front, whether it
// was shown before the box opened (and is disabled by it) or hidden then: the box stays in
// front of it, and it waits, disabled, until the box has closed.
TEST(Program, ADoubleClickOnTheIconLeavesAnOpenAboutBoxInFrontOfTheSettingsWindow) {
  for (const bool shownBefore : {true, false}) {
    SCOPED_TRACE(shownBefore ? "settings window shown before the box" : "settings window hidden before the box");
    DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
    KorvexProcess korvex(KorvexProcess::Install(
        MakeTemporaryDirectory(shownBefore ? "about-double-click-shown" : "about-double-click-hidden")));
    ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
    if (shownBefore) {
      ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTraySetup));
      ASSERT_TRUE(PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "TFormMain") != nullptr; }));
    }
    ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayAbout));
    HWND box = nullptr;
    ASSERT_TRUE(PumpMessagesUntil([&] { return (box = ShownWindowOf(korvex.Id(), "TAboutBox")) != nullptr; }));
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == box; }));

    MouseDoubleClickAt(FirstTrayIconCentre());
    // The menu opens once the program has handled the double click that came before it.
    ASSERT_TRUE(OpenAndDismissTrayMenu(korvex));
    HWND settings = ShownWindowOf(korvex.Id(), "TFormMain");
    ASSERT_NE(settings, nullptr) << "the double click shows the settings window";
    ASSERT_TRUE(Covers(settings, box)) << "the two windows share a part of the screen";
    EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == box && Above(box, settings); }))
        << "the foreground is " << ClassOf(GetForegroundWindow()) << ", the box is "
        << (Above(box, settings) ? "above" : "below") << " the settings window";
    EXPECT_FALSE(IsWindowEnabled(settings)) << "the settings window waits for the box";
    SaveScreenPng(ArtefactsDirectory() +
                  (shownBefore ? "program-about-double-click-shown.png" : "program-about-double-click-hidden.png"));

    PostMessageA(box, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "TAboutBox") == nullptr; }));
    EXPECT_TRUE(IsWindowEnabled(settings)) << "the closed box hands the settings window back";
    ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayExit));
    ASSERT_TRUE(korvex.WaitForExit());
    EXPECT_EQ(errorBox.Count(), 0u);
  }
}
