#pragma once
// The timer component: while it is enabled and its interval is not 0, it calls OnTimer every
// Interval milliseconds. The ticks are WM_TIMER messages of a hidden window of its own (made
// when the timer first runs), so between ticks the program does nothing at all.
//
// Which call fails how:
//   SetEnabled, SetInterval
//                EOutOfResources "Not enough timers available" when the system refuses the
//                timer; the component then keeps the state it had before the call.
//   OnTimer      whatever it raises goes to the error box (through the hidden window's
//                procedure); the timer keeps running.

#include <windows.h>

#include <cstdint>

#include "base/Component.h"
#include "win/window/AllocateHWnd.h"

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  // Milliseconds between ticks. Setting the interval the timer already has leaves the
  // countdown alone; a different one starts it again from now (when enabled).
  std::uint32_t Interval() const { return FInterval; }
  void SetInterval(std::uint32_t interval);

  TNotifyEvent OnTimer;

protected:
  // One tick: calls OnTimer.
  virtual void Timer();

private:
  void WndProc(TMessage& Message);
  // Brings the system timer in line with the wanted state, then takes that state on.
  void UpdateTimer(bool enabled, std::uint32_t interval);

  bool FEnabled = false;
  std::uint32_t FInterval = 1000;
  bool FRunning = false;  // a system timer is set on FWindow
  UniqueUtilityWindow FWindow;
};
