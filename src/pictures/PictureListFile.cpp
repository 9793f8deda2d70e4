// The picture list file "korvex.ini" beside the program.

#include "ui/main/FormMain.h"

void TFormMain::LoadPictureList() {}
void TFormMain::SavePictureList() {}
