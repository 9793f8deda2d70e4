// Help: the help button shows the help file's contents. The application object picks the
// file (the settings window's own while it was the last to have the focus, else the full
// path); F1 in the settings window asks for its help context through the form.

#include <windows.h>

#include "ui/main/FormMain.h"
#include "win/Application.h"

void TFormMain::ButtonHelpClick(TObject*) { Application.HelpCommand(HELP_FINDER, 0); }
