#pragma once
// A top-level window built from its description: CreateComponents places the controls and
// components, every component is told it is loaded, and then OnCreate runs. Forms are owned
// by the application window, so they never get a taskbar button of their own.

#include <functional>
#include <memory>
#include <string>

#include "win/system/Handles.h"
#include "win/window/Control.h"

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
using enum TBorderStyle;

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

enum class TPosition { poDesigned, poScreenCenter };
using enum TPosition;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;

enum TModalResult : int { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
public:
  TForm(TComponent* AOwner, std::string className);
  ~TForm() override;

  // Builds the form: its description, then Loaded for every component, then OnCreate.
  // A failure in OnCreate goes to the error box; the form stays. A failure while its parts
  // are built is raised: a form without them is of no use.
  void Construct();
  // The first step of destroying a form, while all of it is still alive: OnDestroy, then
  // the components. The application calls it before it deletes a form; the destructor
  // calls it for a form deleted otherwise.
  void Destroying();

  TBorderStyle BorderStyle = bsSizeable;
  unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition Position = poDesigned;
  int Color = COLOR_BTNFACE;  // a system colour index
  bool ShowHint = false;
  std::string HelpFile;

  void SetClientSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;

  bool FormAwaitsFirstShow() const override { return !FWasShown; }
  TColor BackgroundColor() const override { return SystemColor(Color); }

  void SetVisible(bool visible) override;
  void BringToFront();
  void SetWindowState(TWindowState state);

  // Asks OnCloseQuery; true when the form may close.
  virtual bool CloseQuery();
  // Closes the form: a modal form ends its showing, the main form ends the program,
  // any other form hides.
  void Close();
  int ShowModal();
  bool Modal() const { return FModal; }
  // Whether the form has been shown since its window was made.
  bool WasShown() const { return FWasShown; }
  int ModalResult = mrNone;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TCloseQueryEvent OnCloseQuery;

protected:
  // The window description: creates the controls and components of the form.
  virtual void CreateComponents() {}
  void CreateParams(TCreateParams& params) override;
  void InitializeWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  virtual void Help();
  THintWindow* HintWindow() override { return FHintWindow.get(); }

private:
  void PlaceOnFirstShow();
  HWND DefaultButton() const;
  // The hint the tooltips show for a control window: nothing while ShowHint is off.
  std::string HintOf(HWND control) const;
  void RestoreFocus();

  std::string FClassName;
  // The program's icon at the large and the small size, each drawn for it on this screen.
  UniqueHIcon FIcon;
  UniqueHIcon FSmallIcon;
  std::unique_ptr<THintWindow> FHintWindow;  // the tooltips of the form's controls
  bool FModal = false;
  bool FWasShown = false;
  // The first showing makes the tooltip control and the windows that waited for it.
  void MakeWhatWaitedForShow();
  bool FShownBefore = false;
  bool FDestroying = false;
  int FClientWidth = 0;
  int FClientHeight = 0;
  HWND FLastFocus = nullptr;  // the control that had the focus when the form was left
};

// The form `control` is on: itself when it is one, else the nearest form among its parents;
// nullptr off any form.
TForm* FormOf(TWinControl* control);
