/*
 * Works a popup menu from a thread timer that the menu's own loop keeps firing. Each tick takes
 * one step at most: it finds the menu of the current level and puts the pointer on the path's
 * item, or clicks once the pointer is there. The sub-menu noted at one level is the menu the next
 * level waits for. When no menu is open the progress is reset, so one driver can work several
 * menus in turn.
 */
#include "support/MenuDriver.h"

#include "support/MouseEvents.h"
#include "support/MouseInput.h"

namespace {

// The timer callback receives no object, so Tick finds the driver here; only one driver may exist
// at a time.
MenuDriver* gDriver = nullptr;

BOOL CALLBACK CollectMenuWindow(HWND window, LPARAM param) {
  char name[32];
  if (GetClassNameA(window, name, sizeof(name)) && std::string(name) == "#32768" && IsWindowVisible(window))
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The open menu windows of this thread, any level.
std::vector<HWND> OpenMenus() {
  std::vector<HWND> menus;
  EnumThreadWindows(GetCurrentThreadId(), CollectMenuWindow, reinterpret_cast<LPARAM>(&menus));
  return menus;
}

HMENU MenuOf(HWND window) { return reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)); }

std::vector<SeenMenuItem> ReadItems(HMENU menu) {
  std::vector<SeenMenuItem> items;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = sizeof(text);
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    SeenMenuItem item;
    item.Separator = (info.fType & MFT_SEPARATOR) != 0;
    item.Caption = item.Separator ? std::string() : std::string(text);
    item.Default = (info.fState & MFS_DEFAULT) != 0;
    item.Disabled = (info.fState & MFS_DISABLED) != 0;
    if (info.hSubMenu) item.SubItems = ReadItems(info.hSubMenu);
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

MenuDriver::MenuDriver(std::vector<int> clickPath) : FClickPath(std::move(clickPath)) {
  gDriver = this;
  FTimer = SetTimer(nullptr, 0, 50, Tick);
}

MenuDriver::~MenuDriver() {
  KillTimer(nullptr, FTimer);
  gDriver = nullptr;
}

void CALLBACK MenuDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
  // OnShown may handle messages and so bring in another tick while Step is still at work; FActing
  // makes that tick do nothing.
  if (gDriver && !gDriver->FActing) gDriver->Step();
}

void MenuDriver::Step() {
  const std::vector<HWND> menus = OpenMenus();
  if (menus.empty()) {
    FLevel = 0;
    FWaitingTicks = 0;
    FClicking = false;
    return;
  }
  if (FClicking) {
    // The pointer was put on the item: the click comes once it is there.
    if (!PointerAt(FTarget)) return;
    FClicking = false;
    INPUT clicks[2] = {MouseButtonEventAt(FTarget, MOUSEEVENTF_LEFTDOWN),
                       MouseButtonEventAt(FTarget, MOUSEEVENTF_LEFTUP)};
    SendInput(2, clicks, sizeof(INPUT));
    return;
  }
  HMENU menu = nullptr;
  if (FLevel == 0) {
    menu = MenuOf(menus[0]);
  } else {
    for (HWND window : menus)
      if (FExpected && MenuOf(window) == FExpected) menu = FExpected;
    // At 50 ms a tick, 400 ticks give an expected sub-menu about 20 s, and 40 ticks give anything
    // else about 2 s.
    if (!menu) {
      // A click that opens nothing (a line, a disabled item) leaves the menu open: the driver
      // closes it after a while. A sub-menu that should open is waited for much longer.
      if (++FWaitingTicks > (FExpected ? 400 : 40)) EndMenu();
      return;
    }
  }
  FWaitingTicks = 0;
  FActing = true;
  if (FLevel == 0) {
    ++FTimesShown;
    FItems = ReadItems(menu);
    RECT r;
    GetWindowRect(menus[0], &r);
    FOrigin = {r.left, r.top};
    if (OnShown) OnShown();
  }
  // With the path {2, 1}, level 0 clicks item 2 and level 1 clicks item 1 of its sub-menu; if that
  // opens a further menu, level 2 is past the path and closes it.
  const size_t level = FLevel++;
  FExpected = nullptr;
  RECT item{};
  if (level >= FClickPath.size()) {
    EndMenu();
  } else if (GetMenuItemRect(nullptr, menu, static_cast<UINT>(FClickPath[level]), &item)) {
    // GetSubMenu gives null for an item without a sub-menu, which selects the short wait above.
    FExpected = GetSubMenu(menu, FClickPath[level]);
    FTarget = POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    PlacePointer(FTarget);
    FClicking = true;
  } else {
    EndMenu();
  }
  FActing = false;
}
