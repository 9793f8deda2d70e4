#pragma once
// The one route of an exception that escapes a handler. Every window procedure, hook and
// callback of the program runs its handler through GuardedCall: the exception goes to the
// error reporter, never crosses into Windows, and the program goes on. The application
// installs its error box as the reporter when it starts (an EAbort shows nothing there), so
// this lowest layer needs nothing above it.

#include <utility>

// Reports the exception being handled (called from a catch block).
using THandlerErrorReporter = void (*)();

// Makes `reporter` the one that GuardedCall hands escaped exceptions to and returns the one it
// replaces; nullptr puts back the reporter of a program without an application object, which
// only writes the message to the debugger.
THandlerErrorReporter SetHandlerErrorReporter(THandlerErrorReporter reporter);

// Hands the exception being handled to the installed reporter.
void ReportHandlerException();

// Runs `handler`; false when an exception escaped it and went to the reporter.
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
