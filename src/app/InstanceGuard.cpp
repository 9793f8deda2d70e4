#include "app/InstanceGuard.h"

#include <windows.h>

const char kInstanceGuardName[] = "Solvanta Tapestrel";

bool AnotherInstanceRunning() {
  // The handle is deliberately leaked: closing it would free the name for a second instance.
  CreateSemaphoreA(nullptr, 0, 1, kInstanceGuardName);
  return GetLastError() == ERROR_ALREADY_EXISTS;
}
