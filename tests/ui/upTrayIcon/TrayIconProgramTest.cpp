// The real program in Wine's real tray: it lives there, hidden, with its tip and its menu. It runs
// from a test program of its own: a test program that builds the main window holds the
// single-instance guard until it ends, and the program would start as a second instance.

#include <gtest/gtest.h>

#include "support/KorvexProcess.h"
#include "support/MouseInput.h"
#include "support/ProgramPlaces.h"
#include "support/ScreenCapture.h"
#include "support/WineTestSupport.h"
#include "ui/upTrayIcon/TrayIconTestSupport.h"

namespace {

// The top-level windows of a process with a class name, visible or not.
std::vector<HWND> WindowsOf(DWORD process, const char* className) {
  struct Search {
    DWORD Process;
    const char* ClassName;
    std::vector<HWND> Found;
  } search{process, className, {}};
  EnumWindows(
      [](HWND window, LPARAM param) WINAPI -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char name[64] = {};
        GetClassNameA(window, name, sizeof(name));
        if (owner == s.Process && std::string(name) == s.ClassName) s.Found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND VisibleWindowOf(DWORD process, const char* className) {
  for (HWND window : WindowsOf(process, className))
    if (IsWindowVisible(window)) return window;
  return nullptr;
}

TEST(TrayIconProgram, TheProgramLivesInTheTray) {
  DeleteUserKey(kKorvexKey);
  KorvexProcess korvex(KorvexProcess::Install(MakeTemporaryDirectory("tray-program")));
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
  // The hidden window that the shell knows the icon by.
  HWND iconWindow = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    for (HWND window : WindowsOf(korvex.Id(), "KorvexUtilityWindow"))
      if (IconInTray(window)) iconWindow = window;
    return iconWindow != nullptr;
  }));
  EXPECT_TRUE(PumpMessagesUntil(TrayShowsTheProgramIcon));
  EXPECT_EQ(VisibleWindowOf(korvex.Id(), "TFormMain"), nullptr);
  EXPECT_EQ(VisibleWindowOf(korvex.Id(), "TApplication"), nullptr);
  for (HWND window : TaskbarButtonWindows()) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    EXPECT_NE(process, korvex.Id());
  }
  SaveScreenPng(ArtefactsDirectory() + "program-tray.png");

  // Resting the pointer on the icon shows its tip.
  DWORD explorer = 0;
  GetWindowThreadProcessId(TrayWindow(), &explorer);
  const POINT icon = FirstTrayIconCentre();
  ASSERT_TRUE(PlacePointer(icon));
  HWND tip = nullptr;
  // The shell's tooltip shows the program's name. (The tip is the shell's window: its text is
  // asked of it, which GetWindowText does not do for another process's window.)
  const auto tipText = [](HWND window) {
    char text[128] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    return std::string(text);
  };
  std::string seen;
  EXPECT_TRUE(PumpMessagesUntil([&] {
    tip = VisibleWindowOf(explorer, "tooltips_class32");
    seen = tip ? tipText(tip) : std::string("no tip");
    return seen == "Solvanta' Tapestrel";
  })) << seen;
  SaveScreenPng(ArtefactsDirectory() + "program-tray-tip.png");

  // A right click opens the tray menu of the program.
  MouseClickAt(icon, MouseButton::Right);
  HWND menu = nullptr;
  EXPECT_TRUE(PumpMessagesUntil([&] { return (menu = VisibleWindowOf(korvex.Id(), "#32768")) != nullptr; }));
  SaveScreenPng(ArtefactsDirectory() + "program-tray-menu.png");
  // Escape closes it unchosen.
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  EXPECT_TRUE(PumpMessagesUntil([&] { return VisibleWindowOf(korvex.Id(), "#32768") == nullptr; }));
  EXPECT_TRUE(korvex.Running());
}

}  // namespace
