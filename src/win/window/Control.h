#pragma once
// The base of every window of the program: one object per window, one way in. The window
// procedure (WindowObject.h) finds the object of a window and forwards every message to its
// virtual WndProc; an exception that escapes a handler ends in the error box, never crosses
// into Windows.
// Standard controls are subclassed the same way, and their parents reflect WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR* back to them, so each control raises its own events.

#include <windows.h>

#include <string>
#include <vector>

#include "base/Component.h"
#include "win/window/ControlTypes.h"

class THintWindow;

struct TCreateParams {
  std::string ClassName;  // the window class
  bool OwnClass = true;   // registered by us with our window procedure; false: a system class
  DWORD Style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD ExStyle = 0;
  HWND ParentWindow = nullptr;
  UINT ClassStyle = CS_DBLCLKS;
  HBRUSH Background = nullptr;
  HCURSOR Cursor = nullptr;

  // A class of ours for a control painted in the button face colour, repainted whole when
  // resized; a double click arrives as a second press.
  void SetButtonFaceClass(const char* className) {
    ClassName = className;
    OwnClass = true;
    ClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    Background = GetSysColorBrush(COLOR_BTNFACE);
  }
};

class TWinControl : public TComponent {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // The window; created on demand once the parent has one (forms create their own).
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  static TWinControl* FromHandle(HWND window);

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);

  // Caption or text of the window.
  virtual std::string Caption() const;
  virtual void SetCaption(const std::string& caption);
  const std::string& Hint() const { return FHint; }
  // Shown as a tooltip when the form's ShowHint is on.
  void SetHint(const std::string& hint) { FHint = hint; }
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int order);
  int HelpContext = 0;

  void SetFocus();
  bool Focused() const;
  void Invalidate();
  void Repaint();

  // The controls whose parent this is, in creation order.
  const std::vector<TWinControl*>& Controls() const { return FControls; }
  // Puts the child windows into tab order (the z-order that dialog navigation follows).
  void ApplyTabOrder();

  TNotifyEvent OnClick;
  // Runs the click action as a user's click does.
  virtual void Click();

  // Whether the form this control is on has not been shown yet (its controls' windows wait for
  // that): a form answers for itself, any other control asks its parent; false off any form.
  virtual bool FormAwaitsFirstShow() const { return FParent && FParent->FormAwaitsFirstShow(); }
  // The colour this control shows behind what it holds; a child that takes its parent's
  // colour (or paints its parent's background) asks for it. Containers of a colour of their
  // own answer with it.
  virtual TColor BackgroundColor() const { return clBtnFace; }
  TColor ParentBackgroundColor() const { return FParent ? FParent->BackgroundColor() : clBtnFace; }
  // True for the button that Enter anywhere in its form presses.
  virtual bool IsDefaultButton() const { return false; }
  // The arrow keys of a check box or radio button step through the controls of its parent
  // that stop them: a tab stop does (when shown and enabled), and a radio button answers for
  // itself. The control they land on is told so once it has the focus.
  virtual bool IsArrowKeyStop() const;
  virtual void ReachedByArrowKey() {}

protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  // Called once the window exists, to push the stored state into it.
  virtual void InitializeWnd() {}
  // The controls of a form make their windows when the form first shows (or when a handle is
  // asked for), not with the form's window: a form that stays hidden, as the settings window
  // of a program in the tray does, never loads what its controls need.
  virtual bool WindowWaitsForShow() const { return true; }
  // Makes the windows that waited for the form to show, at every depth.
  void CreateWaitingWindows();
  virtual void DestroyWnd();
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);

  // Notifications that the parent reflects back to the control that sent them.
  virtual bool CNCommand(WORD code) {
    (void)code;
    return false;
  }
  virtual bool CNNotify(NMHDR& header, LRESULT& result) {
    (void)header;
    (void)result;
    return false;
  }
  virtual bool CNDrawItem(DRAWITEMSTRUCT& item) {
    (void)item;
    return false;
  }
  virtual HBRUSH CNCtlColor(HDC dc) {
    (void)dc;
    return nullptr;
  }

  // The tooltips of the form this control is on (forms have them; others ask their parent).
  virtual THintWindow* HintWindow() { return FParent ? FParent->HintWindow() : nullptr; }

  // The font every control of a form uses: 8 points at the screen's density, "MS Sans Serif"
  // where it has a cell of that height, else "Microsoft Sans Serif".
  HFONT ControlFont() const;
  void UpdateBoundsFromWindow();

  HWND FHandle = nullptr;
  std::string FCaption;

private:
  // The window procedures of a window of our own class (which brings its control with its
  // creation) and of a system control that its object took over.
  static const WNDPROC OwnClassProcedure;
  static const WNDPROC SubclassProcedure;
  // Every message of the control's window, from either procedure.
  LRESULT ReceiveMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  // Hands the mouse messages of a control to the tooltips of its form.
  void RelayToHints(UINT msg, WPARAM wParam, LPARAM lParam);
  void Attach(HWND window);
  void CreateChildHandles();
  void RemoveHintTool();

  TWinControl* FParent = nullptr;
  std::vector<TWinControl*> FControls;
  WNDPROC FOriginalProc = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  int FTabOrder = -1;
  std::string FHint;
};

// A control of ours that paints itself. One paint routine serves WM_PAINT and WM_PRINTCLIENT,
// so what a control draws can also be painted into a memory DC; a new text or enabled state
// repaints it.
class TCustomControl : public TWinControl {
public:
  using TWinControl::TWinControl;

protected:
  virtual void PaintContent(HDC dc) = 0;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
