/*
 * Records which of the calling thread's windows are both visible and enabled, then disables just
 * those, so the destructor leaves alone a window that was already disabled before.
 */
#include "win/TaskWindowsDisabler.h"

namespace {
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM param) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}
}  // namespace

TTaskWindowsDisabler::TTaskWindowsDisabler() {
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&FDisabled));
  for (HWND window : FDisabled) EnableWindow(window, FALSE);
}

TTaskWindowsDisabler::~TTaskWindowsDisabler() {
  // A recorded window may have been destroyed meanwhile.
  for (HWND window : FDisabled)
    if (IsWindow(window)) EnableWindow(window, TRUE);
}
