#pragma once
// Gives the activation and the keyboard focus back, when a box owned by the application
// window closes, to the window and the control that had them when it opened. The system hands
// them to the box's owner, which is hidden: Tab and the arrow keys would then reach nothing.

#include <windows.h>

class TFocusReturnScope {
public:
  TFocusReturnScope();
  ~TFocusReturnScope();
  TFocusReturnScope(const TFocusReturnScope&) = delete;
  TFocusReturnScope& operator=(const TFocusReturnScope&) = delete;

private:
  HWND FActive;
  HWND FFocus;
};
