#pragma once
// The system's open dialog as a user meets it: the dialog, once it is up, and the box where a
// user types a name.

#include <windows.h>

// The open dialog of this thread, once it is up with its name box; none before.
HWND ThreadOpenDialog();

// The edit box inside the dialog's name box, where a user types.
HWND NameEditOf(HWND dialog);
