// The window description: every control and component of the settings window.

#include "ui/main/FormMain.h"

void TFormMain::CreateComponents() {}
