#include "app/InstanceGuard.h"

#include <windows.h>

const char kInstanceGuardName[] = "Solvanta Tapestrel";

bool AnotherInstanceRunning() {
  // The handle is deliberately kept open until the process ends: closing it would free the
  // name for a second instance. The program asks once; a process that builds its main window
  // a second time already holds the guard and must not find itself.
  static HANDLE guard = nullptr;
  if (guard) return false;
  guard = CreateSemaphoreA(nullptr, 0, 1, kInstanceGuardName);
  return guard && GetLastError() == ERROR_ALREADY_EXISTS;
}
