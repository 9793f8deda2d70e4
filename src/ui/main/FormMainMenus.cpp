// The handlers that show, hide or close the window or pass a menu command on.

#include "ui/main/FormMain.h"

void TFormMain::MenuSetupClick(TObject*) {}
void TFormMain::MenuAboutClick(TObject*) {}
void TFormMain::MenuHelpClick(TObject*) {}
void TFormMain::MenuStartStopClick(TObject*) {}
void TFormMain::MenuExitClick(TObject*) { Close(); }
void TFormMain::ButtonCloseClick(TObject*) { Hide(); }
