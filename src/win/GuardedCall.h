#pragma once
// The one route of an exception that escapes a handler. Every window procedure, hook and
// callback of the program runs its handler through GuardedCall: the exception ends in the
// error box (an EAbort silently), never crosses into Windows, and the program goes on.

#include <utility>

// The error box for the exception being handled (TApplication::HandleException).
void ReportHandlerException();

// Runs `handler`; false when an exception escaped it and went to the error box.
template <typename Handler>
bool GuardedCall(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (...) {
    ReportHandlerException();
    return false;
  }
}
