#pragma once
// The system libraries that the program loads when it first needs them, not at its start: the
// common controls (the list of pictures and the tooltips, made when the settings window first
// shows), the common dialogs (the open dialog), COM (the shortcut, the open dialog, the
// shell) and the HTML Help viewer (help). A program that stays in the tray never loads the
// first two, and starts without any.

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>

BOOL LateInitCommonControlsEx(const INITCOMMONCONTROLSEX* classes);
BOOL LateGetOpenFileNameW(OPENFILENAMEW* dialog);
DWORD LateCommDlgExtendedError();
HRESULT LateCoInitialize(LPVOID reserved);
void LateCoUninitialize();
HRESULT LateCoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID interfaceId, LPVOID* object);
void LateCoTaskMemFree(LPVOID memory);
HRESULT LateCreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream);
HWND LateHtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);
