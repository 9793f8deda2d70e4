#include "win/window/Form.h"

#include <optional>
#include <vector>

#include "base/Exceptions.h"
#include "win/system/GuardedCall.h"
#include "win/system/ModuleInstance.h"
#include "win/window/Application.h"
#include "win/window/DisabledTaskWindowsScope.h"
#include "win/window/HintWindow.h"
#include "win/window/WorkArea.h"

TForm::TForm(TComponent* AOwner, std::string className) : TWinControl(AOwner), FClassName(std::move(className)) {
  TWinControl::SetVisible(false);
}

TForm::~TForm() {
  Destroying();
  Application.FormDestroyed(this);
}

void TForm::Destroying() {
  if (FDestroying) return;
  FDestroying = true;
  if (OnDestroy) GuardedCall([this] { OnDestroy(this); });
  DestroyComponents();
}

void TForm::Construct() {
  BeginLoading();
  CreateComponents();
  // The components end their loading (the tray icon shows) before the form makes its window,
  // which the icon does not need.
  EndLoading();
  Handle();
  if (OnCreate) GuardedCall([this] { OnCreate(this); });
}

void TForm::CreateParams(TCreateParams& params) {
  params.ClassName = FClassName;
  params.OwnClass = true;
  params.Background = GetSysColorBrush(Color);
  params.ParentWindow = Application.Handle();
  switch (BorderStyle) {
    case bsNone:
      params.Style = WS_POPUP;
      break;
    case bsSingle:
      params.Style = WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
      params.Style = WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      params.Style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
      params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
  }
  params.Style |= WS_CLIPCHILDREN;
  // A dialog frame keeps only the system menu and help of the border icons.
  if (BorderStyle == bsDialog) {
    if (BorderIcons & biSystemMenu) params.Style |= WS_SYSMENU;
    if ((BorderIcons & biHelp) && (BorderIcons & biSystemMenu)) params.ExStyle |= WS_EX_CONTEXTHELP;
  } else if (BorderStyle != bsNone) {
    if (BorderIcons & biSystemMenu) params.Style |= WS_SYSMENU;
    if (BorderIcons & biMinimize) params.Style |= WS_MINIMIZEBOX;
    if (BorderIcons & biMaximize) params.Style |= WS_MAXIMIZEBOX;
  }
}

void TForm::MakeWhatWaitedForShow() {
  FWasShown = true;
  if (FHintWindow) FHintWindow->MakeWindow();
  CreateWaitingWindows();
}

void TForm::InitializeWnd() {
  if (!FIcon) {
    FIcon.Reset(LoadProgramIcon(false));
    FSmallIcon.Reset(LoadProgramIcon(true));
  }
  SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcon.Get()));
  SendMessageA(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FSmallIcon.Get()));
  // Before the controls, which join it as their windows appear.
  FHintWindow = std::make_unique<THintWindow>(FHandle);
}

void TForm::SetClientSize(int width, int height) {
  FClientWidth = width;
  FClientHeight = height;
  TCreateParams params;
  CreateParams(params);
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
  SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

int TForm::ClientWidth() const {
  if (!HandleAllocated()) return FClientWidth;
  RECT r;
  GetClientRect(FHandle, &r);
  return r.right;
}

int TForm::ClientHeight() const {
  if (!HandleAllocated()) return FClientHeight;
  RECT r;
  GetClientRect(FHandle, &r);
  return r.bottom;
}

void TForm::PlaceOnFirstShow() {
  if (FShownBefore) return;
  FShownBefore = true;
  if (Position != poScreenCenter) return;
  const POINT corner = CentredInWorkArea(Handle(), SIZE{Width(), Height()});
  SetBounds(corner.x, corner.y, Width(), Height());
}

void TForm::SetVisible(bool visible) {
  HWND window = Handle();
  if (visible) {
    PlaceOnFirstShow();
    TDisabledTaskWindowsScope::DisableWhileBoxesWait(window);
  } else {
    UpdateBoundsFromWindow();
  }
  TWinControl::SetVisible(visible);
  if (!visible) return;
  SetForegroundWindow(Application.FrontWindowFor(window));
  // However it came to be activated (the tray menu's way leaves it so), a form shown holding
  // the focus itself leaves the keys to no control: the control that had it gets it back, else
  // the first in the tab order.
  if (GetActiveWindow() == window && GetFocus() == window) RestoreFocus();
}

void TForm::BringToFront() {
  // Raising a window activates it, disabled or not: while a box waits, the box is raised.
  HWND front = Application.FrontWindowFor(Handle());
  SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(front);
}

void TForm::SetWindowState(TWindowState state) {
  if (!HandleAllocated() || !Visible()) return;
  ShowWindow(FHandle, state == wsMinimized ? SW_MINIMIZE : state == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  if (FModal) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  if (Application.MainForm() == this)
    Application.Terminate();
  else
    Hide();
}

int TForm::ShowModal() {
  if (Visible() || !Enabled() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  // The other windows of the program are disabled while the box is open.
  std::optional<TDisabledTaskWindowsScope> disabler(std::in_place,
                                                    [this] { return ModalResult == mrNone ? FHandle : nullptr; });
  FModal = true;
  ModalResult = mrNone;
  try {
    Show();
    MSG msg;
    while (ModalResult == mrNone) {
      if (!GetMessageA(&msg, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        ModalResult = mrCancel;
        break;
      }
      Application.HandleMessage(msg);
      if (Application.Terminated()) ModalResult = mrCancel;
    }
  } catch (...) {
    disabler.reset();
    FModal = false;
    Hide();
    throw;
  }
  disabler.reset();
  FModal = false;
  Hide();
  return ModalResult;
}

void TForm::Help() {
  // The help context of the focused control, else of its parents, else of the form. The
  // focus may be in a window inside a control (the edit of a spin edit): start from the
  // nearest window that is one of ours.
  TWinControl* control = nullptr;
  for (HWND window = GetFocus(); window && !control; window = GetParent(window)) {
    if (window != FHandle && !IsChild(FHandle, window)) break;
    control = FromHandle(window);
  }
  for (; control; control = control->Parent())
    if (control->HelpContext != 0) {
      Application.HelpContext(control->HelpContext);
      return;
    }
  if (HelpContext != 0) Application.HelpContext(HelpContext);
}

HWND TForm::DefaultButton() const {
  struct Search {
    static BOOL CALLBACK Visit(HWND child, LPARAM param) {
      const TWinControl* control = FromHandle(child);
      if (!control || !control->IsDefaultButton() || !IsWindowVisible(child) || !IsWindowEnabled(child)) return TRUE;
      *reinterpret_cast<HWND*>(param) = child;
      return FALSE;
    }
  };
  HWND found = nullptr;
  EnumChildWindows(FHandle, Search::Visit, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string TForm::HintOf(HWND control) const {
  const TWinControl* tool = ShowHint ? FromHandle(control) : nullptr;
  return tool ? tool->Hint() : std::string();
}

void TForm::RestoreFocus() {
  // As a dialog does: focus goes back to the control that had it, else to the first one
  // that takes it.
  HWND target = FLastFocus;
  if (!target || !IsWindow(target) || !IsChild(FHandle, target) || !IsWindowVisible(target) || !IsWindowEnabled(target))
    target = GetNextDlgTabItem(FHandle, nullptr, FALSE);
  if (target && IsChild(FHandle, target)) ::SetFocus(target);
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SHOWWINDOW:
      // However the form comes to show, what waited for it is made just before.
      if (wParam && !FWasShown) MakeWhatWaitedForShow();
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      return CloseQuery() ? TRUE : FALSE;
    case WM_ENDSESSION:
      if (wParam) Application.Terminate();
      return 0;
    case WM_ACTIVATE: {
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(FHandle, focus)) FLastFocus = focus;
        if (FHintWindow) FHintWindow->Hide();  // a form left behind shows no tooltip
        break;
      }
      Application.SetActiveForm(this);
      const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
      if (!HIWORD(wParam)) RestoreFocus();  // not while minimized
      return result;
    }
    case DM_GETDEFID:
      // Enter anywhere in the form presses its default button.
      if (HWND button = DefaultButton()) return MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE && Application.MainForm() == this) {
        Application.Minimize();
        return 0;
      }
      break;
    case WM_HELP:
      Help();
      return TRUE;
    case WM_NOTIFY:
      if (FHintWindow &&
          FHintWindow->Notify(*reinterpret_cast<NMHDR*>(lParam), [this](HWND control) { return HintOf(control); }))
        return 0;
      break;
    case WM_MOVE:
    case WM_SIZE:
      if (IsWindowVisible(FHandle) && !IsIconic(FHandle)) UpdateBoundsFromWindow();
      break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

TForm* FormOf(TWinControl* control) {
  for (; control; control = control->Parent())
    if (auto* form = dynamic_cast<TForm*>(control)) return form;
  return nullptr;
}
