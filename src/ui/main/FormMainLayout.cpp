// The window description: every control of the settings window, with its place and text.

#include "ui/main/FormMain.h"

void TFormMain::CreateComponents() {
  CreateMenus();
  CreateControls();
  CreateNonVisualComponents();
}

void TFormMain::CreateControls() {}
