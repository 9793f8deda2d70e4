// The real program's windows where they open on a screen of this run's size and density: in
// the middle of the work area of their monitor, and, where one is larger than the work area,
// from its top-left corner, so that the title bar can always be reached.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "support/KorvexProcess.h"
#include "support/ScreenCapture.h"
#include "support/TrayMenuInput.h"
#include "support/WineTestSupport.h"
#include "ui/main/DensityTable.h"

namespace {

// Where a window of `length` starts on one axis of a work area from `start` to `end`.
int ExpectedStart(LONG start, LONG end, LONG length) {
  return length <= end - start ? start + ((end - start) - length) / 2 : start;
}

void ExpectPlacedInWorkArea(HWND window) {
  RECT placed{};
  GetWindowRect(window, &placed);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  const LONG width = placed.right - placed.left, height = placed.bottom - placed.top;
  SCOPED_TRACE(ClassOf(window) + " " + std::to_string(width) + " x " + std::to_string(height) + " in a work area " +
               std::to_string(work.right - work.left) + " x " + std::to_string(work.bottom - work.top));
  EXPECT_NEAR(placed.left, ExpectedStart(work.left, work.right, width), 1);
  EXPECT_NEAR(placed.top, ExpectedStart(work.top, work.bottom, height), 1);
  EXPECT_GE(placed.top, work.top) << "the title bar lies above the work area";
}

// Whether a window and its children have painted all they were asked to; a window larger
// than the screen cannot show all of it there, so the screen is not asked.
BOOL CALLBACK NoteChildLeftToPaint(HWND child, LPARAM param) {
  if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(param) = true;
  return TRUE;
}

bool NothingLeftToPaint(HWND window) {
  bool pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
  EnumChildWindows(window, NoteChildLeftToPaint, reinterpret_cast<LPARAM>(&pending));
  return !pending;
}

std::string ScreenName() {
  const std::string screen = EnvironmentValue("KORVEX_DESKTOP");
  return screen.empty() ? std::string("1024x768") : screen;
}

}  // namespace

TEST(WindowPlacement, EachWindowOpensInTheWorkAreaOfItsMonitor) {
  KorvexProcess korvex(KorvexProcess::Install(MakeTemporaryDirectory("window-placement")));
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);

  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuSetup));
  HWND settings = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (settings = ShownWindowOf(korvex.Id(), "TFormMain")) != nullptr; }));
  ExpectPlacedInWorkArea(settings);
  ASSERT_TRUE(PumpMessagesUntil([&] { return NothingLeftToPaint(settings); }));
  SaveScreenPng(Shot("settings-window-on-" + ScreenName()));

  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuAbout));
  HWND box = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (box = ShownWindowOf(korvex.Id(), "TAboutBox")) != nullptr; }));
  ExpectPlacedInWorkArea(box);
  ASSERT_TRUE(PumpMessagesUntil([&] { return NothingLeftToPaint(box); }));
  SaveScreenPng(Shot("about-box-on-" + ScreenName()));

  PostMessageA(box, WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "TAboutBox") == nullptr; }));
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuExit));
  ASSERT_TRUE(korvex.WaitForExit());
}
