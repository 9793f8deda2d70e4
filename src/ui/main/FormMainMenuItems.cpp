// The two popup menus of the window: the tray menu and the picture list's menu.

#include "ui/main/FormMain.h"

void TFormMain::CreateMenus() {}
