// Help: the contents of the help file.

#include "ui/main/FormMain.h"

void TFormMain::ButtonHelpClick(TObject*) {}
