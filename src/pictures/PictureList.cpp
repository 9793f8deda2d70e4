// The picture list model: rows of the list view, the parallel path list, the current index.

#include <windows.h>

#include "pictures/PicturePathComparison.h"
#include "pictures/PicturePathParts.h"
#include "ui/main/FormMain.h"
#include "win/ListView.h"
#include "win/WideText.h"

int TFormMain::IndexOfPicture(const std::string& Path) const {
  if (!FPicturePaths) return -1;
  for (int i = 0; i < FPicturePaths->Count(); ++i)
    if (SamePicturePath((*FPicturePaths)[i], Path)) return i;
  return -1;
}

int TFormMain::PictureCount() const { return ListViewPictures ? ListViewPictures->Items().Count() : 0; }

std::string TFormMain::PictureCaption(int Index) const { return ListViewPictures->Items()[Index].Caption(); }

std::string TFormMain::PictureModeText(int Index) const { return ListViewPictures->Items()[Index].SubItems()[0]; }

std::string TFormMain::PictureDirectory(int Index) const { return ListViewPictures->Items()[Index].SubItems()[1]; }

std::string TFormMain::PictureFullPath(int Index) const { return AnsiOfWide(PictureFile(Index).Wide()); }

// The rules of a path's parts work on bytes and look only for "\" and ":", which UTF-8 keeps
// as they are: a wide path goes through them as UTF-8.
TFilePath TFormMain::PictureFile(int Index) const {
  const TListItem& row = ListViewPictures->Items()[Index];
  return WideOfUtf8(FullPathOfRow(Utf8OfWide(row.SubItems().WideStrings(1)), Utf8OfWide(row.WideCaption())));
}

void TFormMain::AddPictureRow(const TFilePath& Path, const std::string& ModeText) {
  const std::string path = Utf8OfWide(Path.Wide());
  FPicturePaths->Add(Path.Ansi());
  TListItem& row = ListViewPictures->Items().Add();
  row.SetCaption(WideOfUtf8(FileNameOfPath(path)));
  row.SubItems().Add(ModeText);
  row.SubItems().Add(WideOfUtf8(DirectoryOfPath(path)));
}
