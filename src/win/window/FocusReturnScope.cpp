#include "win/window/FocusReturnScope.h"

namespace {

bool CanTakeInput(HWND window) {
  return window && IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window);
}

}  // namespace

TFocusReturnScope::TFocusReturnScope() : FActive(GetActiveWindow()), FFocus(GetFocus()) {}

TFocusReturnScope::~TFocusReturnScope() {
  // A window closed or hidden while the box was open gets nothing back.
  if (!CanTakeInput(FActive)) return;
  SetForegroundWindow(FActive);
  SetActiveWindow(FActive);
  if (CanTakeInput(FFocus) && IsChild(FActive, FFocus)) SetFocus(FFocus);
}
