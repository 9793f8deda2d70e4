#include "win/system/LateLibraries.h"

#include "base/Exceptions.h"

namespace {

// A function of a system library, the library loaded at the first call; it stays loaded.
template <typename Function>
Function LateFunction(const char* library, const char* name) {
  HMODULE module = LoadLibraryA(library);
  if (!module) throw EOSError(Format("Cannot load %s (system error %lu)", library, GetLastError()));
  auto* function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (!function) throw EOSError(Format("%s has no %s", library, name));
  return function;
}

}  // namespace

BOOL LateInitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
  static const auto function =
      LateFunction<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>("comctl32.dll", "InitCommonControlsEx");
  return function(classes);
}

BOOL LateGetOpenFileNameW(OPENFILENAMEW* dialog) {
  static const auto function = LateFunction<BOOL(WINAPI*)(OPENFILENAMEW*)>("comdlg32.dll", "GetOpenFileNameW");
  return function(dialog);
}

DWORD LateCommDlgExtendedError() {
  static const auto function = LateFunction<DWORD(WINAPI*)()>("comdlg32.dll", "CommDlgExtendedError");
  return function();
}

HRESULT LateCoInitialize(LPVOID reserved) {
  static const auto function = LateFunction<HRESULT(WINAPI*)(LPVOID)>("ole32.dll", "CoInitialize");
  return function(reserved);
}

void LateCoUninitialize() {
  static const auto function = LateFunction<void(WINAPI*)()>("ole32.dll", "CoUninitialize");
  function();
}

HRESULT LateCoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID interfaceId, LPVOID* object) {
  static const auto function =
      LateFunction<HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*)>("ole32.dll", "CoCreateInstance");
  return function(classId, outer, context, interfaceId, object);
}

void LateCoTaskMemFree(LPVOID memory) {
  static const auto function = LateFunction<void(WINAPI*)(LPVOID)>("ole32.dll", "CoTaskMemFree");
  function(memory);
}

HRESULT LateCreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream) {
  static const auto function =
      LateFunction<HRESULT(WINAPI*)(HGLOBAL, BOOL, LPSTREAM*)>("ole32.dll", "CreateStreamOnHGlobal");
  return function(memory, deleteOnRelease, stream);
}

HWND LateHtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data) {
  static const auto function = LateFunction<HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR)>("hhctrl.ocx", "HtmlHelpW");
  return function(caller, file, command, data);
}
