// The start-up shortcut policy. Placeholder until the shortcut is built.

#include "ui/main/FormMain.h"

void TFormMain::UpdateStartupLink() {}
