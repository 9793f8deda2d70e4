#include "support/OpenDialogInput.h"

#include <dlgs.h>

#include "support/WindowSearch.h"

namespace {
BOOL CALLBACK FindEdit(HWND child, LPARAM found) {
  if (!IsWindowOfClass(child, "Edit")) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}
}  // namespace

HWND ThreadOpenDialog() {
  HWND active = GetActiveWindow();
  if (!active || !IsWindowOfClass(active, "#32770") || !IsWindowVisible(active)) return nullptr;
  return GetDlgItem(active, cmb13) ? active : nullptr;
}

HWND NameEditOf(HWND dialog) {
  HWND edit = nullptr;
  EnumChildWindows(GetDlgItem(dialog, cmb13), FindEdit, reinterpret_cast<LPARAM>(&edit));
  return edit;
}
