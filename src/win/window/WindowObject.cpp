/*
 * Hands each class name to Windows at most once per process, by a static set of names already
 * seen.
 */
#include "win/window/WindowObject.h"

#include <set>
#include <string>

#include "win/system/ModuleInstance.h"

void RegisterWindowClass(WNDCLASSEXA description) {
  static std::set<std::string> registered;
  if (!registered.insert(description.lpszClassName).second) return;
  description.cbSize = sizeof(description);
  description.hInstance = ModuleInstance();
  RegisterClassExA(&description);
}
