// The picture list model: rows of the list view, the parallel path list, the current index.

#include "ui/main/FormMain.h"

int TFormMain::IndexOfPicture(const std::string&) const { return -1; }
int TFormMain::PictureCount() const { return 0; }
std::string TFormMain::PictureCaption(int) const { return std::string(); }
std::string TFormMain::PictureModeText(int) const { return std::string(); }
std::string TFormMain::PictureDirectory(int) const { return std::string(); }
std::string TFormMain::PictureFullPath(int) const { return std::string(); }
void TFormMain::AddPictureRow(const std::string&, const std::string&) {}
