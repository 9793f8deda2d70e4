#pragma once
// Disables the program's visible top-level windows for the life of a modal box, and enables
// them again on every path out of it. While a box waits for the user it is the program's front:
// a window shown then waits with the others, and whatever brings a window forward brings the
// box instead.

#include <windows.h>

#include <functional>
#include <vector>

class TDisabledTaskWindowsScope {
public:
  // Gives the window of the box the others wait for, or nullptr once it no longer waits.
  using TBoxFinder = std::function<HWND()>;

  explicit TDisabledTaskWindowsScope(TBoxFinder box);
  ~TDisabledTaskWindowsScope();
  TDisabledTaskWindowsScope(const TDisabledTaskWindowsScope&) = delete;
  TDisabledTaskWindowsScope& operator=(const TDisabledTaskWindowsScope&) = delete;

  // The system dialog (a message box, a file dialog) that `owner` owns, while it is shown.
  static TBoxFinder DialogOwnedBy(HWND owner);

  // The shown box, opened last, of those that still wait for the user; nullptr when none does.
  static HWND WaitingBox();
  // A window shown while a box waits is disabled as the others were, until the last box
  // closes. The boxes themselves are left alone.
  static void DisableWhileBoxesWait(HWND window);

private:
  TBoxFinder FBox;
  std::vector<HWND> FDisabled;
};
