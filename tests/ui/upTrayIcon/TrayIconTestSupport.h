#pragma once
// What the tray icon tests look at: the records the component sends to the shell (every
// Shell_NotifyIconA call of the program is noted on its way to the real shell), the state of
// Wine's real notification area and taskbar, and a form that owns the component as a window
// description does.

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/ImportSlot.h"
#include "support/WindowSearch.h"
#include "ui/upTrayIcon/upTrayIcon.h"
#include "win/window/Form.h"

// The component's private state.
struct TrayIconProbe {
  static HWND Window(const TupTrayIcon& tray) { return tray.FWindowHandle.Get(); }
  static const TNotifyIconDataV1& IconData(const TupTrayIcon& tray) { return tray.FIconData; }
  static bool Restoring(const TupTrayIcon& tray) { return tray.FRestoring; }
};

// One Shell_NotifyIconA call, as the program made it.
struct ShellNotifyCall {
  DWORD Message = 0;
  DWORD Size = 0;
  HWND Window = nullptr;
  UINT Id = 0;
  UINT Flags = 0;
  UINT CallbackMessage = 0;
  HICON Icon = nullptr;
  std::string Tip;             // up to the terminating zero
  bool TipTerminated = false;  // a zero lies within the 64 characters of the tip
  BOOL Result = FALSE;         // what the shell answered
};

// Notes every Shell_NotifyIconA call that the program makes through its import of the
// function, and passes each on to the shell. One at a time.
class ShellNotifyRecorder {
public:
  using ShellNotifyFunction = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAA);

  ShellNotifyRecorder();
  ~ShellNotifyRecorder();
  ShellNotifyRecorder(const ShellNotifyRecorder&) = delete;
  ShellNotifyRecorder& operator=(const ShellNotifyRecorder&) = delete;

  const std::vector<ShellNotifyCall>& Calls() const { return FCalls; }
  // The calls for one hidden window.
  std::vector<ShellNotifyCall> CallsFor(HWND window) const;
  void Clear() { FCalls.clear(); }

private:
  static BOOL WINAPI Record(DWORD message, PNOTIFYICONDATAA data);
  ImportSwap<ShellNotifyFunction> FSwap;
  std::vector<ShellNotifyCall> FCalls;
};

// Every call carries the first, 88-byte form of the record for icon 0 with all three parts,
// the callback message 1690 and a tip ended within its 64 characters.
void ExpectFirstFormRecords(const std::vector<ShellNotifyCall>& calls);

// Asks Wine's notification area whether it holds the icon (window, id), changing nothing.
bool IconInTray(HWND window, UINT id = 0);
// The notification area's window (the centre of its first icon: support/WindowSearch.h).
HWND TrayWindow();
// Whether the tray area around the first icon shows the sun of the program's picture.
bool TrayShowsTheProgramIcon();
// The windows that have a visible button on Wine's taskbar (each button carries its window's
// handle as its control id; the start button has none).
std::vector<HWND> TaskbarButtonWindows();
bool TaskbarShowsButtonFor(HWND window);

// A form whose window description is a function, run while the form loads (csLoading), as a
// stored description is read. It counts the WM_NULL messages its window gets.
class TTrayTestForm : public TForm {
public:
  using TDescription = std::function<void(TTrayTestForm& Form)>;
  explicit TTrayTestForm(TDescription description);

  TupTrayIcon* TrayIcon = nullptr;
  int NullMessages = 0;

protected:
  void CreateComponents() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  TDescription FDescription;
};

// A loaded form with one tray icon set as the program's window sets it (Active, both
// options, the program's icon, a hint), plus whatever `more` adds to the description.
std::unique_ptr<TTrayTestForm> LoadTrayForm(const std::function<void(TTrayTestForm&)>& more = {}, bool active = true);

// A visible window of another thread, which can take the activation away from ours.
class OtherThreadWindow {
public:
  OtherThreadWindow();
  ~OtherThreadWindow();
  OtherThreadWindow(const OtherThreadWindow&) = delete;
  OtherThreadWindow& operator=(const OtherThreadWindow&) = delete;
  HWND Window() const { return FWindow; }
  // Makes this window the foreground one; true when it became so.
  bool Activate();

private:
  std::atomic<HWND> FWindow{nullptr};
  std::atomic<DWORD> FThreadId{0};
  std::thread FThread;
};

// Makes `form` (shown) the foreground window and handles what the activation posted; true
// when it became the foreground window.
bool ActivateForm(TForm& form);

// Handles every message posted to this thread so far (and whatever they cause meanwhile).
void PumpPostedMessages();

// Puts the application window back as a fresh program has it: not minimised, hidden.
void ResetApplicationWindow();
// Whether the application window is visible (it carries the taskbar button).
bool ApplicationWindowVisible();
