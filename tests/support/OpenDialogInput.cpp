/*
 * Finds the system's open dialog by its window class and its file name combo box, then works it
 * with window messages. Text is sent, so it has been handled when the call returns; a button press
 * is posted, so the caller does not wait while the dialog acts on it.
 */
#include "support/OpenDialogInput.h"

#include <commdlg.h>
#include <dlgs.h>

#include "support/WindowSearch.h"
#include "win/system/WideText.h"

namespace {
BOOL CALLBACK FindEdit(HWND child, LPARAM found) {
  if (!IsWindowOfClass(child, "Edit")) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}
}  // namespace

bool IsOpenDialog(HWND window) {
  return window && IsWindowVisible(window) && IsWindowOfClass(window, "#32770") && GetDlgItem(window, cmb13);
}

HWND ThreadOpenDialog() {
  HWND active = GetActiveWindow();
  return IsOpenDialog(active) ? active : nullptr;
}

HWND OpenDialogOf(DWORD process) {
  return FirstTopLevelWindow([&](HWND window) { return ProcessOfWindow(window) == process && IsOpenDialog(window); });
}

HWND NameEditOf(HWND dialog) {
  HWND edit = nullptr;
  // EnumChildWindows also visits nested children, so the edit is found however deep it lies in the
  // combo box; with none, `edit` stays null.
  EnumChildWindows(GetDlgItem(dialog, cmb13), FindEdit, reinterpret_cast<LPARAM>(&edit));
  return edit;
}

void TypeInOpenDialog(HWND dialog, const std::wstring& text) {
  SendMessageW(NameEditOf(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TypeInOpenDialog(HWND dialog, const std::string& text) { TypeInOpenDialog(dialog, WideOfAnsi(text)); }

void PressInOpenDialog(HWND dialog, int button) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); }

std::string OpenDialogFolder(HWND dialog) {
  wchar_t folder[MAX_PATH] = {};
  if (SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) <= 0) return {};
  std::string text = AnsiOfWide(folder);
  if (!text.empty() && text.back() != '\\') text += '\\';
  return text;
}
