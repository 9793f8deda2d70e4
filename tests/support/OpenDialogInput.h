#pragma once
// The system's open dialog as a user meets it: the dialog, once it is up, the box where a user
// types a name, its buttons and the folder it shows.

#include <windows.h>

#include <string>

// An open dialog that is up with its name box.
bool IsOpenDialog(HWND window);
// The open dialog of this thread, once it is up with its name box; none before.
HWND ThreadOpenDialog();
// The open dialog of another process, once it is up with its name box; none before.
HWND OpenDialogOf(DWORD process);

// The edit box inside the dialog's name box, where a user types.
HWND NameEditOf(HWND dialog);

// Types `text` into the name box, as a user would.
void TypeInOpenDialog(HWND dialog, const std::wstring& text);
void TypeInOpenDialog(HWND dialog, const std::string& text);

// Clicks one of the dialog's buttons (IDOK, IDCANCEL).
void PressInOpenDialog(HWND dialog, int button);

// The folder the dialog shows, with a closing "\"; empty before it shows one. Asked in wide
// characters: a dialog opened by GetOpenFileNameW answers in them whichever way it is asked.
std::string OpenDialogFolder(HWND dialog);
