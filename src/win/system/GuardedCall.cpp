#include "win/system/GuardedCall.h"

#include <windows.h>

#include <exception>

namespace {
// Until an application installs its error box, an escaped exception is at least seen by a
// debugger; it still never reaches Windows.
void WriteToDebugger() {
  try {
    throw;
  } catch (const std::exception& e) {
    OutputDebugStringA(e.what());
  } catch (...) {
    OutputDebugStringA("Unknown exception");
  }
}

THandlerErrorReporter gReporter = WriteToDebugger;
}  // namespace

THandlerErrorReporter SetHandlerErrorReporter(THandlerErrorReporter reporter) {
  const THandlerErrorReporter replaced = gReporter;
  gReporter = reporter ? reporter : WriteToDebugger;
  return replaced;
}

void ReportHandlerException() { gReporter(); }
