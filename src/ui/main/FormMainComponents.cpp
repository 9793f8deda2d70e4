// The non-visual components of the window: timer, tray icon, picture open dialog, shortcut.

#include "ui/main/FormMain.h"

void TFormMain::CreateNonVisualComponents() {}
