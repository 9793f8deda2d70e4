#include "win/AllocateHWnd.h"

#include <map>
#include <memory>
#include <mutex>

#include "win/Application.h"
#include "win/Exceptions.h"

namespace {

const char kUtilityWindowClass[] = "KorvexUtilityWindow";

// The functions of the live utility windows. A shared pointer keeps a function alive while it
// runs, even when it deallocates its own window.
struct UtilityWindows {
  std::mutex Lock;
  std::map<HWND, std::shared_ptr<TWndMethod>> Methods;
};

UtilityWindows& Windows() {
  static UtilityWindows windows;
  return windows;
}

std::shared_ptr<TWndMethod> MethodOf(HWND window) {
  UtilityWindows& windows = Windows();
  std::lock_guard<std::mutex> lock(windows.Lock);
  auto found = windows.Methods.find(window);
  return found == windows.Methods.end() ? nullptr : found->second;
}

LRESULT CALLBACK UtilityWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages of the window's creation arrive before its function is known.
  std::shared_ptr<TWndMethod> method = MethodOf(window);
  if (!method) return DefWindowProcA(window, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  try {
    (*method)(message);
  } catch (...) {
    // No exception crosses into Windows.
    Application.HandleException(nullptr);
  }
  return message.Result;
}

void RegisterUtilityClass() {
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = UtilityWndProc;
    wc.hInstance = Application.Instance();
    wc.lpszClassName = kUtilityWindowClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

HWND AllocateHWnd(TWndMethod Method) {
  RegisterUtilityClass();
  // A tool window keeps it off the taskbar even if someone shows it.
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kUtilityWindowClass, "", WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, Application.Instance(), nullptr);
  if (!window)
    throw EOSError(Format("Cannot create a utility window (system error %lu)", GetLastError()));
  UtilityWindows& windows = Windows();
  std::lock_guard<std::mutex> lock(windows.Lock);
  windows.Methods[window] = std::make_shared<TWndMethod>(std::move(Method));
  return window;
}

void DeallocateHWnd(HWND Window) {
  if (!Window) return;
  {
    UtilityWindows& windows = Windows();
    std::lock_guard<std::mutex> lock(windows.Lock);
    windows.Methods.erase(Window);
  }
  DestroyWindow(Window);
}
