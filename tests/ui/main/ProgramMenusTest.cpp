// The real program's picture list menu, opened with a right click in the list of its
// settings window.

#include <gtest/gtest.h>

#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"

namespace {

// Menus of the class "#32768" are top-level windows that any process may have open, so the process
// id is checked too; null means none is showing.
HWND VisibleMenuOf(DWORD process) {
  return FirstTopLevelWindow([&](HWND window) {
    return ProcessOfWindow(window) == process && IsWindowVisible(window) && IsWindowOfClass(window, "#32768");
  });
}

}  // namespace

TEST(ProgramMenus, ARightClickInTheListOpensThePictureListMenu) {
  DeleteSolvantaKey();
  const std::string dir = MakeTemporaryDirectory("program-menus");
  // Written before the program is started, so that the file is in place when it runs.
  WriteFileBytes(ListFile(dir), "[Files]\r\nC:\\Pictures\\sea.jpg=0\r\nC:\\Pictures\\wood.bmp=1\r\n");
  KorvexProcess korvex(KorvexProcess::Install(dir));
  HWND main = korvex.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  HWND list = FindWindowExA(FindWindowExA(main, nullptr, nullptr, " Список фоновых изображений: "), nullptr,
                            "SysListView32", nullptr);
  ASSERT_NE(list, nullptr);
  RECT r;
  GetWindowRect(list, &r);
  // WM_CONTEXTMENU takes screen coordinates: a list at (100, 200) gets the click at (160, 250). It
  // is posted because a send would wait for the handler, which may not return until the menu
  // closes.
  PostMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(r.left + 60, r.top + 50));
  HWND menu = nullptr;
  // The condition also keeps the handle it found, for the Escape posted below.
  ASSERT_TRUE(PumpMessagesUntil([&] { return (menu = VisibleMenuOf(korvex.Id())) != nullptr; }));
  PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  // The posted Escape goes to the menu's window itself, while this one goes to whatever has the
  // keyboard focus. The second entry releases the key, which would otherwise stay down.
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  EXPECT_TRUE(PumpMessagesUntil([&] { return VisibleMenuOf(korvex.Id()) == nullptr; }));
  // Escape must close the menu alone, not end the program.
  EXPECT_TRUE(korvex.Running());
}
