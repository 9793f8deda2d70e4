#include "win/AllocateHWnd.h"

#include <memory>

#include "base/Exceptions.h"
#include "win/GuardedCall.h"
#include "win/ModuleInstance.h"
#include "win/WindowObject.h"

namespace {

const char kUtilityWindowClass[] = "KorvexUtilityWindow";

// The function of a utility window, kept in the window's user data. A shared pointer keeps the
// function alive while it runs, even when it deallocates its own window.
using SharedMethod = std::shared_ptr<TWndMethod>;

void ReleaseMethod(HWND window) {
  SharedMethod* attached = WindowObject<SharedMethod>(window);
  SetWindowObject(window, nullptr);
  delete attached;
}

LRESULT CALLBACK UtilityWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages of the window's creation arrive before its function is known.
  SharedMethod* attached = WindowObject<SharedMethod>(window);
  if (!attached) return DefWindowProcA(window, msg, wParam, lParam);
  const SharedMethod method = *attached;
  TMessage message{msg, wParam, lParam, 0};
  GuardedCall(nullptr, [&] { (*method)(message); });
  // A window destroyed without DeallocateHWnd lets go of its function as well.
  if (msg == WM_NCDESTROY) ReleaseMethod(window);
  return message.Result;
}

void RegisterUtilityClass() {
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = UtilityWndProc;
    wc.hInstance = ModuleInstance();
    wc.lpszClassName = kUtilityWindowClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

HWND AllocateHWnd(TWndMethod Method) {
  RegisterUtilityClass();
  auto method = std::make_unique<SharedMethod>(std::make_shared<TWndMethod>(std::move(Method)));
  // A tool window keeps it off the taskbar even if someone shows it.
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kUtilityWindowClass, "", WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, ModuleInstance(), nullptr);
  if (!window)
    throw EOSError(Format("Cannot create a utility window (system error %lu)", GetLastError()));
  SetWindowObject(window, method.release());
  return window;
}

void DeallocateHWnd(HWND Window) {
  if (!Window) return;
  ReleaseMethod(Window);
  DestroyWindow(Window);
}
