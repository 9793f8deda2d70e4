#include "win/window/Timer.h"

#include "base/Exceptions.h"

namespace {
const UINT_PTR kTimerId = 1;
}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  if (FRunning) KillTimer(FWindow.Get(), kTimerId);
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
    // The window is made when the timer first runs: a timer that waits for its settings, as
    // the program's does while it starts, costs no window before then.
    if (!FWindow) FWindow.Reset(AllocateHWnd(this, &TTimer::WndProc));
    // Setting the same timer again replaces it and starts its countdown afresh; when the
    // system refuses, nothing has changed yet.
    if (!SetTimer(FWindow.Get(), kTimerId, interval, nullptr)) throw EOutOfResources("Not enough timers available");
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

void TTimer::WndProc(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == kTimerId)
    Timer();
  else
    Message.Result = DefWindowProcA(FWindow.Get(), Message.Msg, Message.WParam, Message.LParam);
}
