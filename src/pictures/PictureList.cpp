// The picture list model: rows of the list view, the parallel path list, the current index.

#include "pictures/PictureList.h"

#include <windows.h>

#include "pictures/PictureRules.h"
#include "ui/main/FormMain.h"
#include "win/ListView.h"

bool SamePicturePath(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

std::string PicturePathKey(const std::string& path) {
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int length = static_cast<int>(path.size());
  const int size = LCMapStringA(LOCALE_USER_DEFAULT, flags, path.data(), length, nullptr, 0);
  if (size <= 0) return path;
  std::string key(static_cast<size_t>(size), '\0');
  if (LCMapStringA(LOCALE_USER_DEFAULT, flags, path.data(), length, key.data(), size) != size) return path;
  return key;
}

int TFormMain::IndexOfPicture(const std::string& Path) const {
  if (!FPicturePaths) return -1;
  for (int i = 0; i < FPicturePaths->Count(); ++i)
    if (SamePicturePath((*FPicturePaths)[i], Path)) return i;
  return -1;
}

int TFormMain::PictureCount() const { return ListViewPictures ? ListViewPictures->Items().Count() : 0; }

std::string TFormMain::PictureCaption(int Index) const { return ListViewPictures->Items()[Index].Caption(); }

std::string TFormMain::PictureModeText(int Index) const {
  return ListViewPictures->Items()[Index].SubItems()[0];
}

std::string TFormMain::PictureDirectory(int Index) const {
  return ListViewPictures->Items()[Index].SubItems()[1];
}

std::string TFormMain::PictureFullPath(int Index) const {
  return FullPathOfRow(PictureDirectory(Index), PictureCaption(Index));
}

void TFormMain::AddPictureRow(const std::string& Path, const std::string& ModeText) {
  FPicturePaths->Add(Path);
  TListItem& row = ListViewPictures->Items().Add();
  row.SetCaption(FileNameOfPath(Path));
  row.SubItems().Add(ModeText);
  row.SubItems().Add(DirectoryOfPath(Path));
}
