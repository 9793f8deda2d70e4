#include "win/controls/ParentBackground.h"

#include "win/system/Handles.h"
#include "win/window/Control.h"

void DrawParentBackground(HWND window, HDC dc) {
  HWND parent = GetParent(window);
  RECT client;
  GetClientRect(window, &client);
  // Some parents (group boxes) paint no background of their own: start from theirs.
  const TWinControl* parentControl = TWinControl::FromHandle(parent);
  const TColor base = parentControl ? parentControl->BackgroundColor() : clBtnFace;
  UniqueHBrush brush(CreateSolidBrush(ColorToRGB(base)));
  FillRect(dc, &client, brush.Get());
  if (!parent) return;
  POINT origin{0, 0};
  MapWindowPoints(window, parent, &origin, 1);
  POINT old;
  OffsetWindowOrgEx(dc, origin.x, origin.y, &old);
  SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetWindowOrgEx(dc, old.x, old.y, nullptr);
}
