/*
 * Forwards three calls to the common controls and common dialog libraries through pointers looked
 * up at run time, which each wrapper keeps in its own static local.
 */
#include "win/LateLibraries.h"

#include "base/Exceptions.h"

namespace {

// A function of a system library, the library loaded at the first call; it stays loaded.
template <typename Function>
Function LateFunction(const char* library, const char* name) {
  HMODULE module = LoadLibraryA(library);
  if (!module) throw EOSError(Format("Cannot load %s (system error %lu)", library, GetLastError()));
  // Nothing checks this cast: Function must match the export's real signature and calling
  // convention.
  auto* function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (!function) throw EOSError(Format("%s has no %s", library, name));
  return function;
}

}  // namespace

BOOL LateInitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
  // If the lookup throws, the static stays uninitialised and the next call tries again.
  static const auto function = LateFunction<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>("comctl32.dll", "InitCommonControlsEx");
  return function(classes);
}

BOOL LateGetOpenFileNameW(OPENFILENAMEW* dialog) {
  static const auto function = LateFunction<BOOL(WINAPI*)(OPENFILENAMEW*)>("comdlg32.dll", "GetOpenFileNameW");
  return function(dialog);
}

DWORD LateCommDlgExtendedError() {
  // After an open dialog this finds the module already loaded, so it reads that dialog's error.
  static const auto function = LateFunction<DWORD(WINAPI*)()>("comdlg32.dll", "CommDlgExtendedError");
  return function();
}
