#include "win/window/AllocateHWnd.h"

#include <memory>

#include "base/Exceptions.h"
#include "win/system/ModuleInstance.h"
#include "win/window/WindowObject.h"

namespace {

const char kUtilityWindowClass[] = "KorvexUtilityWindow";

// What a utility window keeps in its user data: its function, shared so that it stays alive
// while it runs, even when it deallocates its own window.
class TUtilityMethod {
public:
  explicit TUtilityMethod(TWndMethod method) : FMethod(std::make_shared<TWndMethod>(std::move(method))) {}

  static void Release(HWND window) {
    TUtilityMethod* attached = WindowObject<TUtilityMethod>(window);
    SetWindowObject(window, nullptr);
    delete attached;
  }

  LRESULT Receive(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    const std::shared_ptr<TWndMethod> method = FMethod;
    // A window destroyed without DeallocateHWnd lets go of its function with its last
    // message, which the copy above still runs. Nothing of this object is touched after it.
    if (msg == WM_NCDESTROY) Release(window);
    TMessage message{msg, wParam, lParam, 0};
    (*method)(message);
    return message.Result;
  }

private:
  std::shared_ptr<TWndMethod> FMethod;
};

}  // namespace

HWND AllocateHWnd(TWndMethod Method) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = ObjectProcedure<&TUtilityMethod::Receive>;
  wc.lpszClassName = kUtilityWindowClass;
  RegisterWindowClass(wc);
  auto method = std::make_unique<TUtilityMethod>(std::move(Method));
  // A tool window keeps it off the taskbar even if someone shows it.
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kUtilityWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                ModuleInstance(), nullptr);
  if (!window) throw EOSError(Format("Cannot create a utility window (system error %lu)", GetLastError()));
  SetWindowObject(window, method.release());
  return window;
}

void DeallocateHWnd(HWND Window) {
  if (!Window) return;
  TUtilityMethod::Release(Window);
  DestroyWindow(Window);
}
