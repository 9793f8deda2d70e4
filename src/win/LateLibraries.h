#pragma once
// The system libraries that the program loads when it first needs them, not at its start: the
// common controls (the list of pictures and the tooltips, made when the settings window first
// shows) and the common dialogs (the open dialog). A program that stays in the tray never
// loads them, and starts without them.

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

BOOL LateInitCommonControlsEx(const INITCOMMONCONTROLSEX* classes);
BOOL LateGetOpenFileNameW(OPENFILENAMEW* dialog);
DWORD LateCommDlgExtendedError();
