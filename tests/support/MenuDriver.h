#pragma once
// Works a popup menu of this thread for a test, as a user would. While the code under test
// shows a menu (the menu's loop still runs this thread's timers), the driver waits for it to
// open, notes its items with their sub-menus, and then clicks the items of a path with the
// real mouse (one index per menu level), or closes the menu when the path is empty (or when
// a click leaves it open).

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct SeenMenuItem {
  std::string Caption;
  bool Separator = false;
  bool Default = false;
  bool Disabled = false;
  std::vector<SeenMenuItem> SubItems;
};

class MenuDriver {
public:
  explicit MenuDriver(std::vector<int> clickPath = {});
  ~MenuDriver();
  MenuDriver(const MenuDriver&) = delete;
  MenuDriver& operator=(const MenuDriver&) = delete;

  // Runs once when the menu has opened, before the driver acts (e.g. for a screenshot).
  std::function<void()> OnShown;

  // How many times a menu opened while the driver ran.
  int TimesShown() const { return FTimesShown; }
  // The items of the menu last opened.
  const std::vector<SeenMenuItem>& Items() const { return FItems; }
  // The screen point where the menu last opened (its top-left corner).
  POINT Origin() const { return FOrigin; }

private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Step();

  std::vector<int> FClickPath;
  UINT_PTR FTimer = 0;
  size_t FLevel = 0;          // menu levels the driver has acted on
  HMENU FExpected = nullptr;  // the sub-menu the driver waits for
  POINT FTarget{};            // the middle of the item to click
  bool FClicking = false;     // the pointer was put on the target, to click there
  bool FActing = false;
  int FWaitingTicks = 0;
  int FTimesShown = 0;
  std::vector<SeenMenuItem> FItems;
  POINT FOrigin{};
};
