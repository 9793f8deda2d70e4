#include "win/window/Application.h"

#include <htmlhelp.h>

#include <algorithm>
#include <new>

#include "ProgramNames.h"
#include "base/Exceptions.h"
#include "win/system/GuardedCall.h"
#include "win/system/LateLibraries.h"
#include "win/system/ModuleInstance.h"
#include "win/window/DisabledTaskWindowsScope.h"
#include "win/window/FocusReturnScope.h"
#include "win/window/Form.h"
#include "win/window/WindowObject.h"

TApplication Application;

namespace {
// Posted to itself on activation: OnActivate runs once the activation (and a Restore that
// caused it) has finished, so a restore's handler always runs before the activation's.
const UINT CM_ACTIVATE = WM_APP + 0x0B00;
}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
  // Every handler that fails, in any layer, ends in this object's error box.
  SetHandlerErrorReporter([] { Application.HandleException(); });
}

TApplication::~TApplication() {
  DestroyForms();
  if (FHandle) DestroyWindow(FHandle);
  if (FComInitialized) LateCoUninitialize();
  // Nothing may report to this object once it is gone.
  SetHandlerErrorReporter(nullptr);
}

HINSTANCE TApplication::Instance() const { return ModuleInstance(); }

void TApplication::Initialize() { CreateHandle(); }

void TApplication::UseCom() {
  if (!FComInitialized) FComInitialized = SUCCEEDED(LateCoInitialize(nullptr));
}

void TApplication::CreateHandle() {
  if (FHandle) return;
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = ObjectProcedure<&TApplication::WndProc, CreatedWindow<>>;
  wc.hIcon = LoadIconA(Instance(), "MAINICON");
  // The taskbar button's small icon, drawn for its size rather than shrunk from the large one.
  wc.hIconSm = LoadProgramIcon(true);
  wc.lpszClassName = kApplicationWindowClass;
  RegisterWindowClass(wc);
  // A visible window of no size in the middle of the screen: it carries the taskbar button
  // and owns the forms. The tray icon hides and shows it.
  FHandle = CreateWindowExA(
      0, kApplicationWindowClass, FTitle.c_str(), WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, Instance(), this);
}

void TApplication::SetTitle(const std::string& title) {
  FTitle = title;
  if (FHandle) SetWindowTextA(FHandle, title.c_str());
}

std::wstring TApplication::ExeName() const {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm* created = form.get();
  FForms.push_back(std::move(form));
  created->Construct();
  if (!FMainForm) FMainForm = created;
}

void TApplication::FormDestroyed(TForm* form) {
  if (FMainForm == form) FMainForm = nullptr;
  if (FActiveForm == form) FActiveForm = nullptr;
}

void TApplication::DestroyForms() {
  // Last created first, as an owner destroys its components.
  while (!FForms.empty()) {
    std::unique_ptr<TForm> form = std::move(FForms.back());
    FForms.pop_back();
    form->Destroying();
    form.reset();
  }
  FMainForm = nullptr;
  FActiveForm = nullptr;
}

void TApplication::Run() {
  if (ShowMainForm && FMainForm) {
    ShowWindow(FHandle, SW_SHOWNOACTIVATE);
    FMainForm->Show();
  }
  MSG msg;
  while (!FTerminated) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      FTerminated = true;
      break;
    }
    HandleMessage(msg);
  }
}

void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::HandleMessage(MSG& msg) {
  if (msg.message == WM_QUIT) {
    FTerminated = true;
    return false;
  }
  if (IsDialogKey(msg)) return true;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

bool TApplication::IsDialogKey(MSG& msg) {
  // Tab and arrow keys move between the active form's controls. F1 is left to the system,
  // which turns it into one WM_HELP that travels from the focused window up to the form.
  HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  TForm* form = dynamic_cast<TForm*>(TWinControl::FromHandle(top));
  if (!form) return false;
  return IsDialogMessageA(top, &msg) != FALSE;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      FTerminated = true;
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    HandleMessage(msg);
  }
}

void TApplication::Minimize() {
  if (!IsIconic(FHandle)) {
    ShowWindow(FHandle, SW_MINIMIZE);
    if (OnMinimize) OnMinimize(this);
  }
}

void TApplication::Restore() {
  if (IsIconic(FHandle)) {
    ShowWindow(FHandle, SW_RESTORE);
    // Restoring activates the application window, which shows nothing itself: the form the
    // user last worked in gets the activation back (and becomes the last active pop-up).
    if (FActiveForm && FActiveForm->HandleAllocated() && IsWindowVisible(FActiveForm->Handle()) &&
        IsWindowEnabled(FActiveForm->Handle()))
      SetActiveWindow(FActiveForm->Handle());
    if (OnRestore) OnRestore(this);
  }
}

void TApplication::BringToFront() {
  HWND popup = GetLastActivePopup(FHandle);
  if (popup && IsWindowVisible(popup) && IsWindowEnabled(popup)) SetForegroundWindow(popup);
}

HWND TApplication::FrontWindowFor(HWND window) const {
  if (!window) return window;
  if (HWND box = TDisabledTaskWindowsScope::WaitingBox()) return box;
  if (IsWindowEnabled(window)) return window;
  HWND popup = FHandle ? GetLastActivePopup(FHandle) : nullptr;
  if (popup && popup != window && IsWindowVisible(popup) && IsWindowEnabled(popup)) return popup;
  return window;
}

bool TApplication::HelpCommand(UINT command, ULONG_PTR data) {
  TForm* form = FActiveForm;
  const bool formHelp = form && form->HandleAllocated() && !form->HelpFile.empty();
  if (!formHelp && !(FMainForm && !HelpFile.empty())) return false;
  const HWND owner = formHelp ? form->Handle() : FMainForm->Handle();
  if (HtmlHelpPresent()) return ShowHtmlHelp(owner, command, data);
  if (formHelp) return WinHelpA(owner, form->HelpFile.c_str(), command, data) != FALSE;
  return WinHelpW(owner, HelpFile.c_str(), command, data) != FALSE;
}

namespace {

// The HTML Help request for each WinHelp request the program makes.
struct HtmlHelpRequest {
  UINT WinHelpCommand;
  UINT HtmlHelpCommand;
  bool PassesData;
};
constexpr HtmlHelpRequest kHtmlHelpRequests[] = {
    {HELP_FINDER, HH_DISPLAY_TOC, false},
    {HELP_CONTENTS, HH_DISPLAY_TOC, false},
    {HELP_CONTEXT, HH_HELP_CONTEXT, true},
};

}  // namespace

bool TApplication::HtmlHelpPresent() const {
  if (HtmlHelpFile.empty()) return false;
  const DWORD attributes = GetFileAttributesW(HtmlHelpFile.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TApplication::ShowHtmlHelp(HWND owner, UINT command, ULONG_PTR data) {
  const auto request = std::find_if(std::begin(kHtmlHelpRequests), std::end(kHtmlHelpRequests),
                                    [&](const HtmlHelpRequest& r) { return r.WinHelpCommand == command; });
  if (request == std::end(kHtmlHelpRequests)) return false;
  // A viewer that could not be loaded has nothing to close at the end.
  const HWND viewer =
      LateHtmlHelpW(owner, HtmlHelpFile.c_str(), request->HtmlHelpCommand, request->PassesData ? data : 0);
  FHtmlHelpOpened = true;
  return viewer != nullptr;
}

void TApplication::QuitHelp(HWND owner) {
  if (FHtmlHelpOpened) {
    LateHtmlHelpW(nullptr, nullptr, HH_CLOSE_ALL, 0);
    FHtmlHelpOpened = false;
  }
  if (!HtmlHelpPresent()) WinHelpW(owner, nullptr, HELP_QUIT, 0);
}

std::string TApplication::ErrorBoxText(const std::string& message) {
  std::string text = message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

void TApplication::HandleException() {
  if (HWND captured = GetCapture()) SendMessageA(captured, WM_CANCELMODE, 0, 0);
  std::string message;
  try {
    throw;
  } catch (const EAbort&) {
    return;
  } catch (const std::bad_alloc&) {
    // The library's text names a type, in English; the program's own says what happened.
    message = "Out of system resources";
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown exception";
  }
  const std::string text = ErrorBoxText(message);
  // The program's other windows are disabled while the box is open; once they are enabled
  // again, the one the user worked in has the focus back.
  TFocusReturnScope focusReturn;
  TDisabledTaskWindowsScope disabler(TDisabledTaskWindowsScope::DialogOwnedBy(FHandle));
  struct TOpenBoxScope {
    int& Count;
    explicit TOpenBoxScope(int& count) : Count(count) { ++Count; }
    ~TOpenBoxScope() { --Count; }
  } open(FErrorBoxesOpen);
  MessageBoxA(FHandle, text.c_str(), FTitle.c_str(), MB_OK | MB_ICONERROR);
}

// The messages of the application window, which is created for this object.
LRESULT TApplication::WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      if (FMainForm) FMainForm->Close();
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          Minimize();
          return 0;
        case SC_RESTORE:
          Restore();
          return 0;
      }
      break;
    case WM_ACTIVATEAPP:
      if (wParam) PostMessageA(window, CM_ACTIVATE, 0, 0);
      break;
    case CM_ACTIVATE:
      if (OnActivate) OnActivate(this);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) Terminate();
      return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}
