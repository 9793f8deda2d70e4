#pragma once
// A call made once from the message loop, however often it was asked for before it ran: the
// work that follows a burst of events (a range of rows selected at one key) waits until the
// burst is over and is done once, from the state the burst left.

#include <functional>

#include "win/window/AllocateHWnd.h"

class TPostedCall {
public:
  explicit TPostedCall(std::function<void()> call) : FCall(std::move(call)) {}
  TPostedCall(const TPostedCall&) = delete;
  TPostedCall& operator=(const TPostedCall&) = delete;

  // Asks for the call; while one is waiting, asking again adds nothing.
  void Post();

private:
  void WndProc(TMessage& message);

  std::function<void()> FCall;
  // Made at the first request, so a window that never asks costs nothing.
  UniqueUtilityWindow FWindow;
  bool FWaiting = false;
};
