#pragma once
// The application object: the hidden application window that carries the taskbar button,
// the message loop, the main form, help, and the error box that every escaped exception
// ends in.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Component.h"

class TForm;

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Creates the application window.
  void Initialize();
  // Initialises COM for this thread (single-threaded apartment) unless it is already; every
  // use of COM (the shortcut, the open dialog, the shell) calls this first. Until then ole32
  // stays unloaded, so the program shows its tray icon sooner. COM is released when the
  // application object ends.
  void UseCom();

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title);
  // The full path of the program file, by its real name in any script.
  std::wstring ExeName() const;

  // The program's help file, by its full path in any script.
  std::wstring HelpFile;
  // The compiled HTML help. While this file exists, help requests go to the HTML Help viewer
  // (hhctrl.ocx, loaded at the first request) with it, since current Windows has no WinHelp
  // viewer; without it, to WinHelp.
  std::wstring HtmlHelpFile;
  // WinHelp for the form that last had the focus when it has a handle and a help file of its
  // own, else for the main form with HelpFile; the same owner for the HTML Help viewer.
  bool HelpCommand(UINT command, ULONG_PTR data);
  bool HelpContext(int context) { return HelpCommand(HELP_CONTEXT, static_cast<ULONG_PTR>(context)); }
  // Tells the help viewers that `owner` no longer needs them: the HTML Help viewer closes if
  // it was opened; without the compiled help, WinHelp is told to quit.
  void QuitHelp(HWND owner);

  // Stores the new form in `reference`, then builds it (its description, then OnCreate).
  // The first form created becomes the main form. The application owns its forms. A form
  // that cannot be built raises the failure, with `reference` cleared again.
  template <typename T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>(this);
    reference = form.get();
    try {
      AdoptForm(std::move(form));
    } catch (...) {
      reference = nullptr;
      throw;
    }
  }

  bool ShowMainForm = true;
  TForm* MainForm() const { return FMainForm; }
  // The form that last became active (help and the error box use it).
  TForm* ActiveForm() const { return FActiveForm; }
  void SetActiveForm(TForm* form) { FActiveForm = form; }
  void FormDestroyed(TForm* form);
  // Destroys the forms, last created first (the end of the program).
  void DestroyForms();

  // Runs the message loop until a quit message or a confirmed end of session.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles the waiting messages and returns (for tests and long operations).
  void ProcessMessages();
  // One message of the loop: returns false when there was none (or on WM_QUIT).
  bool HandleMessage(MSG& msg);

  HWND Handle() const { return FHandle; }
  // Minimises the application window, then runs OnMinimize (nothing when already minimised).
  void Minimize();
  // Restores a minimised application window, gives the activation back to the form last
  // active, then runs OnRestore (nothing when not minimised).
  void Restore();
  void BringToFront();
  // The window to bring to the front for `window`: itself; while a modal box of the program
  // waits for the user (the error box, a form shown modally), that box; while a box of the
  // system has disabled it, the application's last active pop-up. So a box never ends up
  // behind another window of the program.
  HWND FrontWindowFor(HWND window) const;

  TNotifyEvent OnMinimize;
  TNotifyEvent OnRestore;
  // Runs when the program has become the active application, once that activation has been
  // handled: after the OnRestore of a Restore that caused it.
  TNotifyEvent OnActivate;

  // The error box: reports the exception being handled (call from a catch block).
  // EAbort shows nothing. It is the same box whichever handler failed.
  void HandleException();
  // True while an error box is open: work that comes by itself (a timer's tick) waits for the
  // user to close it rather than open a further one inside it.
  bool ErrorBoxShowing() const { return FErrorBoxesOpen > 0; }
  // The text the error box shows for a message: a full stop appended when the last
  // character's code is above that of the full stop.
  static std::string ErrorBoxText(const std::string& message);

  // The handle of the module whose resources the program uses (ModuleInstance).
  HINSTANCE Instance() const;

private:
  void AdoptForm(std::unique_ptr<TForm> form);
  void CreateHandle();
  LRESULT WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  bool IsDialogKey(MSG& msg);

  std::string FTitle;
  HWND FHandle = nullptr;
  bool HtmlHelpPresent() const;
  bool ShowHtmlHelp(HWND owner, UINT command, ULONG_PTR data);

  bool FComInitialized = false;
  bool FHtmlHelpOpened = false;
  bool FTerminated = false;
  int FErrorBoxesOpen = 0;
  TForm* FMainForm = nullptr;
  TForm* FActiveForm = nullptr;
  std::vector<std::unique_ptr<TForm>> FForms;
};

extern TApplication Application;
