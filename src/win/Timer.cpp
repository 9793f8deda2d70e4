#include "win/Timer.h"

#include "win/Application.h"
#include "win/Exceptions.h"

namespace {
const char kTimerWindowClass[] = "KorvexTimerWindow";
const UINT_PTR kTimerId = 1;

void RegisterTimerWindowClass(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = procedure;
  wc.hInstance = Application.Instance();
  wc.lpszClassName = kTimerWindowClass;
  if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw EOutOfResources("Not enough timers available");
  registered = true;
}
}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  RegisterTimerWindowClass(WindowProc);
  // A message-only window: it receives the ticks and nothing else, and is never shown.
  FWindow.Reset(CreateWindowExA(0, kTimerWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                Application.Instance(), this));
  if (!FWindow) throw EOutOfResources("Not enough timers available");
}

TTimer::~TTimer() {
  if (!FWindow) return;
  if (FRunning) KillTimer(FWindow.Get(), kTimerId);
  // No tick may reach a component that is going away.
  SetWindowLongPtrA(FWindow.Get(), GWLP_USERDATA, 0);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled != FEnabled) UpdateTimer(enabled, FInterval);
}

void TTimer::SetInterval(std::uint32_t interval) {
  if (interval != FInterval) UpdateTimer(FEnabled, interval);
}

void TTimer::UpdateTimer(bool enabled, std::uint32_t interval) {
  const bool run = enabled && interval != 0;
  if (run) {
    // Setting the same timer again replaces it and starts its countdown afresh; when the
    // system refuses, nothing has changed yet.
    if (!SetTimer(FWindow.Get(), kTimerId, interval, nullptr))
      throw EOutOfResources("Not enough timers available");
  } else if (FRunning) {
    KillTimer(FWindow.Get(), kTimerId);
  }
  FRunning = run;
  FEnabled = enabled;
  FInterval = interval;
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

LRESULT CALLBACK TTimer::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (msg == WM_TIMER && wParam == kTimerId) {
    if (auto* self = reinterpret_cast<TTimer*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
      try {
        self->Timer();
      } catch (...) {
        Application.HandleException(self);
      }
    }
    return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}
