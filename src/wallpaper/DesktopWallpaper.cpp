// The desktop wallpaper setter.

#include "ui/main/FormMain.h"

void TFormMain::SetDesktopWallpaper(const std::string&, int) {}
