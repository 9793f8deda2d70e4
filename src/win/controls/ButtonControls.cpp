#include "win/controls/ButtonControls.h"

#include <vector>

#include "win/system/Handles.h"
#include "win/window/ScreenDensity.h"

namespace {

bool IsArrowKey(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

bool CanTakeFocus(TWinControl& control) {
  if (!control.HandleAllocated()) return false;
  HWND window = control.Handle();
  if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
  return control.IsArrowKeyStop();
}

// The arrow keys step through the focusable controls of one parent, in tab order and round
// the end.
void FocusSibling(TWinControl& from, WPARAM key) {
  TWinControl* parent = from.Parent();
  if (!parent || !parent->HandleAllocated()) return;
  std::vector<TWinControl*> order;
  for (HWND child = GetWindow(parent->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (TWinControl* control = TWinControl::FromHandle(child))
      if (control == &from || CanTakeFocus(*control)) order.push_back(control);
  const size_t count = order.size();
  size_t index = 0;
  while (index < count && order[index] != &from) ++index;
  if (count < 2 || index == count) return;
  const bool forward = key == VK_RIGHT || key == VK_DOWN;
  TWinControl* next = order[forward ? (index + 1) % count : (index + count - 1) % count];
  next->SetFocus();
  next->ReachedByArrowKey();
}

LRESULT WantArrows(LRESULT code) { return code | DLGC_WANTARROWS; }

}  // namespace

// Check boxes and radio buttons.

LRESULT TButtonControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETDLGCODE:
      return WantArrows(TWinControl::WndProc(msg, wParam, lParam));
    case WM_KEYDOWN:
      if (IsArrowKey(wParam)) {
        FocusSibling(*this, wParam);
        return 0;
      }
      break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

// Check box.

void TCheckBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "BUTTON";
  params.OwnClass = false;
  params.Style |= BS_CHECKBOX | WS_TABSTOP;
}

void TCheckBox::InitializeWnd() {
  SendMessageA(FHandle, BM_SETCHECK, FState == cbChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetState(TCheckBoxState state) {
  if (state == FState) return;
  FState = state;
  if (FHandle) InitializeWnd();
  if (!HasState(csLoading)) Click();
}

bool TCheckBox::CNCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  SetChecked(!Checked());
  return true;
}

// Radio button.

void TRadioButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "BUTTON";
  params.OwnClass = false;
  params.Style |= BS_RADIOBUTTON;
  if (FChecked) params.Style |= WS_TABSTOP;
}

void TRadioButton::InitializeWnd() { UpdateWindowState(); }

void TRadioButton::UpdateWindowState() {
  if (!FHandle) return;
  SendMessageA(FHandle, BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
  const LONG style = GetWindowLongA(FHandle, GWL_STYLE);
  SetWindowLongA(FHandle, GWL_STYLE, FChecked ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

void TRadioButton::SetChecked(bool checked) {
  if (checked == FChecked) return;
  FChecked = checked;
  UpdateWindowState();
  if (!checked) return;
  if (TWinControl* parent = Parent())
    for (TWinControl* sibling : std::vector<TWinControl*>(parent->Controls()))
      if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this) radio->SetChecked(false);
  if (!HasState(csLoading)) Click();
}

bool TRadioButton::CNCommand(WORD code) {
  // The system sends a click both for a mouse click and for the focus arriving by keyboard.
  if (code != BN_CLICKED) return false;
  SetChecked(true);
  return true;
}

// Group box.

void TGroupBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "KorvexGroupBox";
  params.OwnClass = true;
  params.ClassStyle = CS_HREDRAW | CS_VREDRAW;
  params.Background = GetSysColorBrush(COLOR_BTNFACE);
  // Tab and the dialog keys reach the controls inside the frame.
  params.ExStyle |= WS_EX_CONTROLPARENT;
  params.Style |= WS_CLIPCHILDREN;
}

void TGroupBox::PaintContent(HDC dc) {
  RECT client;
  GetClientRect(FHandle, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  TSelectObjectScope font(dc, ControlFont());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  RECT frame = client;
  frame.top += metrics.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  const std::string text = Caption();
  if (text.empty()) return;
  const int indent = ScaledToScreen(8);
  RECT textRect{indent, 0, client.right - indent, metrics.tmHeight};
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(IsWindowEnabled(FHandle) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_LEFT | DT_TOP);
}

LRESULT TGroupBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // the paint fills the whole frame
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(ControlFont());  // the font it paints with
  }
  return TCustomControl::WndProc(msg, wParam, lParam);
}
