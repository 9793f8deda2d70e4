// The wallpaper renderer: one row of the list into the work bitmap, then onto the desktop.

#include "ui/main/FormMain.h"

void TFormMain::ChangeWallpaper(int) {}
