#include "win/controls/SpinEdit.h"

#include <windowsx.h>

#include <climits>
#include <optional>

#include "base/IntegerText.h"
#include "win/system/Handles.h"
#include "win/window/ScreenDensity.h"

namespace {

const UINT_PTR kRepeatTimer = 1;
const UINT kFirstRepeatDelay = 400;  // ms before a held arrow starts repeating
const UINT kRepeatDelay = 100;       // ms between the steps of a held arrow

// Digits and signs; the control characters (editing keys, clipboard) but Enter.
bool AcceptsChar(WPARAM ch) {
  return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || (ch < 32 && ch != VK_RETURN);
}

}  // namespace

TSpinEdit::TSpinEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FCaption = "0";
  FButton = &TComponent::Create<TSpinButton>(*this, *this);
}

void TSpinEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "EDIT";
  params.OwnClass = false;
  params.Style |= ES_AUTOHSCROLL | WS_TABSTOP;
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TSpinEdit::InitializeWnd() { PlaceFieldAndArrows(); }

void TSpinEdit::SetParent(TWinControl* parent) {
  TWinControl::SetParent(parent);
  // The arrows live on the same parent, after the field, so the field's window exists first.
  FButton->SetParent(parent);
  PlaceFieldAndArrows();
}

void TSpinEdit::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  PlaceFieldAndArrows();
}

void TSpinEdit::SetVisible(bool visible) {
  TWinControl::SetVisible(visible);
  FButton->SetVisible(visible);
}

void TSpinEdit::SetEnabled(bool enabled) {
  TWinControl::SetEnabled(enabled);
  // Disabled arrows neither step nor look pressable.
  FButton->SetEnabled(enabled);
  FButton->Invalidate();
}

HWND TSpinEdit::ArrowsHandle() const { return FButton->HandleAllocated() ? FButton->Handle() : nullptr; }

void TSpinEdit::PlaceFieldAndArrows() {
  const int arrows = Width() > TSpinButton::ArrowsWidth() ? TSpinButton::ArrowsWidth() : 0;
  FButton->SetBounds(Left() + Width() - arrows, Top(), arrows, Height());
  if (FHandle) MoveWindow(FHandle, Left(), Top(), Width() - arrows, Height(), TRUE);
}

int TSpinEdit::Clamp(long long value) const {
  // Equal limits mean no range at all.
  if (FMaxValue != FMinValue) {
    if (value < FMinValue) return FMinValue;
    if (value > FMaxValue) return FMaxValue;
  }
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

int TSpinEdit::Value() const { return ParseInteger(Text()).value_or(FMinValue); }

void TSpinEdit::SetValue(int value) { SetText(std::to_string(Clamp(value))); }

void TSpinEdit::SetText(const std::string& text) {
  if (text == Text()) return;
  SetCaption(text);
  // A window reports the change itself; without one the change is told here.
  if (!FHandle && !HasState(csLoading) && OnChange) OnChange(this);
}

void TSpinEdit::Step(int direction) {
  SetValue(Clamp(static_cast<long long>(Value()) + static_cast<long long>(direction) * Increment));
}

void TSpinEdit::ExitField() {
  const std::optional<int> number = ParseInteger(Text());
  if (number && Clamp(*number) != *number) SetValue(*number);
}

bool TSpinEdit::CNCommand(WORD code) {
  if (code != EN_CHANGE) return false;
  if (!HasState(csLoading) && OnChange) OnChange(this);
  return true;
}

LRESULT TSpinEdit::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) {
        Step(wParam == VK_UP ? 1 : -1);
        return 0;
      }
      break;
    case WM_CHAR:
      if (!AcceptsChar(wParam)) {
        if (wParam != VK_RETURN) MessageBeep(0);
        return 0;
      }
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
      // Only a move to another control of this window leaves the field; a message box or
      // another program taking the focus does not.
      HWND next = reinterpret_cast<HWND>(wParam);
      if (FHandle && next && next != FHandle && GetAncestor(next, GA_ROOT) == GetAncestor(FHandle, GA_ROOT))
        ExitField();
      return result;
    }
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

// The arrows.

int TSpinButton::ArrowsWidth() { return ScaledToScreen(15); }

void TSpinButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.SetButtonFaceClass("KorvexSpinButton");
}

TSpinButton::Part TSpinButton::PartAt(POINT point) const {
  RECT client;
  GetClientRect(FHandle, &client);
  if (!PtInRect(&client, point)) return Part::none;
  return point.y < client.bottom / 2 ? Part::up : Part::down;
}

void TSpinButton::PaintContent(HDC dc) {
  RECT client;
  GetClientRect(FHandle, &client);
  const int middle = client.bottom / 2;
  const UINT inactive = IsWindowEnabled(FEdit.Handle()) ? 0 : DFCS_INACTIVE;
  RECT up{0, 0, client.right, middle};
  RECT down{0, middle, client.right, client.bottom};
  const bool held = FInside;
  DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive | (held && FPressed == Part::up ? DFCS_PUSHED : 0));
  DrawFrameControl(dc, &down, DFC_SCROLL,
                   DFCS_SCROLLDOWN | inactive | (held && FPressed == Part::down ? DFCS_PUSHED : 0));
}

void TSpinButton::Press(Part part) {
  if (part == Part::none) return;
  // The field takes the focus, so that leaving it later brings its number into range.
  HWND edit = FEdit.Handle();
  if (GetFocus() != edit) ::SetFocus(edit);
  FPressed = part;
  FInside = true;
  SetCapture(FHandle);
  SetTimer(FHandle, kRepeatTimer, kFirstRepeatDelay, nullptr);
  Invalidate();
  FEdit.Step(part == Part::up ? 1 : -1);
}

void TSpinButton::Repeat() {
  if (FPressed == Part::none) {
    KillTimer(FHandle, kRepeatTimer);
    return;
  }
  SetTimer(FHandle, kRepeatTimer, kRepeatDelay, nullptr);
  if (FInside) FEdit.Step(FPressed == Part::up ? 1 : -1);
}

void TSpinButton::Release() {
  const bool wasPressed = FPressed != Part::none;
  FPressed = Part::none;
  FInside = false;
  KillTimer(FHandle, kRepeatTimer);
  if (wasPressed && GetCapture() == FHandle) ReleaseCapture();
  Invalidate();
}

LRESULT TSpinButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(PartAt(point));
      return 0;
    case WM_MOUSEMOVE:
      if (FPressed != Part::none) {
        const bool inside = PartAt(point) == FPressed;
        if (inside != FInside) {
          FInside = inside;
          Invalidate();
        }
      }
      return 0;
    case WM_LBUTTONUP:
      Release();
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer) {
        Repeat();
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != FHandle && FPressed != Part::none) Release();
      return 0;
    case WM_SETFOCUS:
      // Never keeps the focus: the field has it.
      ::SetFocus(FEdit.Handle());
      return 0;
  }
  return TCustomControl::WndProc(msg, wParam, lParam);
}
