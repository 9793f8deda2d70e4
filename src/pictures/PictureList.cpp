// The picture list model: rows of the list view, the parallel path list, the current index.

#include "ui/main/FormMain.h"

int TFormMain::IndexOfPicture(const std::string&) const { return -1; }
std::string TFormMain::PictureFullPath(int) const { return std::string(); }
int TFormMain::PictureCount() const { return 0; }
