#include "win/window/DisabledTaskWindowsScope.h"

#include <algorithm>

namespace {

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM param) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The boxes open on this thread, the one opened first at the front.
std::vector<TDisabledTaskWindowsScope*>& OpenScopes() {
  thread_local std::vector<TDisabledTaskWindowsScope*> open;
  return open;
}

}  // namespace

TDisabledTaskWindowsScope::TDisabledTaskWindowsScope(TBoxFinder box) : FBox(std::move(box)) {
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&FDisabled));
  for (HWND window : FDisabled) EnableWindow(window, FALSE);
  OpenScopes().push_back(this);
}

TDisabledTaskWindowsScope::~TDisabledTaskWindowsScope() {
  auto& open = OpenScopes();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  for (HWND window : FDisabled)
    if (IsWindow(window)) EnableWindow(window, TRUE);
}

TDisabledTaskWindowsScope::TBoxFinder TDisabledTaskWindowsScope::DialogOwnedBy(HWND owner) {
  return [owner]() -> HWND {
    struct Search {
      HWND Owner;
      HWND Found = nullptr;
      static BOOL CALLBACK Visit(HWND window, LPARAM param) {
        auto* search = reinterpret_cast<Search*>(param);
        char name[16] = {};
        GetClassNameA(window, name, sizeof(name));
        if (lstrcmpA(name, "#32770") != 0 || GetWindow(window, GW_OWNER) != search->Owner || !IsWindowVisible(window))
          return TRUE;
        search->Found = window;
        return FALSE;
      }
    } search{owner};
    EnumThreadWindows(GetCurrentThreadId(), Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.Found;
  };
}

HWND TDisabledTaskWindowsScope::WaitingBox() {
  const auto& open = OpenScopes();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->FBox)
      if (HWND box = (*it)->FBox(); box && IsWindowVisible(box)) return box;
  return nullptr;
}

void TDisabledTaskWindowsScope::DisableWhileBoxesWait(HWND window) {
  auto& open = OpenScopes();
  if (!window || open.empty() || !IsWindowEnabled(window)) return;
  for (const TDisabledTaskWindowsScope* scope : open)
    if (scope->FBox && scope->FBox() == window) return;
  if (!WaitingBox()) return;
  // The first box enables the window again: had it been shown before, that box would have
  // disabled it.
  EnableWindow(window, FALSE);
  open.front()->FDisabled.push_back(window);
}
