/*
 * Finds windows by putting the caller's test to each window that Windows enumerates, and answers
 * small questions about a single window. Both finders pass a TSearch from their own stack to the
 * shared callback, which is sound because the enumeration ends before they return.
 */
#include "support/WindowSearch.h"

#include <commctrl.h>

namespace {
struct TSearch {
  const std::function<bool(HWND)>& Matches;
  HWND Found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TSearch*>(param);
  // TRUE asks for the next window and FALSE ends the enumeration, so the first match is the one
  // kept.
  if (!search->Matches(window)) return TRUE;
  search->Found = window;
  return FALSE;
}
}  // namespace

HWND FirstTopLevelWindow(const std::function<bool(HWND)>& matches) {
  TSearch search{matches};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND FirstThreadWindow(DWORD threadId, const std::function<bool(HWND)>& matches) {
  TSearch search{matches};
  EnumThreadWindows(threadId, MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

bool IsWindowOfClass(HWND window, const char* className) {
  char name[256] = {};
  // A failed call returns 0 and so counts as no match.
  return GetClassNameA(window, name, sizeof(name)) && lstrcmpiA(name, className) == 0;
}

HWND TooltipOf(HWND form) {
  return FirstThreadWindow(GetCurrentThreadId(), [&](HWND window) {
    return IsWindowOfClass(window, TOOLTIPS_CLASSA) && GetWindow(window, GW_OWNER) == form;
  });
}

DWORD ProcessOfWindow(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

POINT FirstTrayIconCentre() {
  RECT r{};
  GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &r);
  const int slot = GetSystemMetrics(SM_CXSMICON) + 4;
  // With small icons of 16 pixels a slot is 20 wide, so the point lies 10 pixels in from the right
  // end of the taskbar.
  return POINT{r.right - slot / 2, (r.top + r.bottom) / 2};
}

RECT WindowRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}
