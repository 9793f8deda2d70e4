// The picture list model: rows of the list view, each with its file's real name, and the
// current index.

#include <windows.h>

#include "ProgramNames.h"
#include "pictures/PicturePathComparison.h"
#include "pictures/PicturePathParts.h"
#include "ui/main/FormMain.h"
#include "win/controls/ListView.h"
#include "win/system/WideText.h"

int TFormMain::IndexOfPicture(const std::wstring& Path) const {
  for (int i = 0; i < PictureCount(); ++i)
    if (SamePicturePath(PictureFile(i).Wide(), Path)) return i;
  // No file's name holds "?": a path with one was stored by an earlier version, which kept the
  // current row in the code page, where a letter it lacks became "?". Its row is the first one
  // whose path reads so in the code page.
  if (Path.find(L'?') == std::wstring::npos) return -1;
  for (int i = 0; i < PictureCount(); ++i)
    if (SamePicturePath(WideOfAnsi(PictureFile(i).Ansi()), Path)) return i;
  return -1;
}

int TFormMain::PictureCount() const { return ListViewPictures ? ListViewPictures->Items().Count() : 0; }

std::string TFormMain::PictureCaption(int Index) const { return ListViewPictures->Items()[Index].Caption(); }

std::string TFormMain::PictureModeText(int Index) const { return ListViewPictures->Items()[Index].SubItems()[0]; }

std::string TFormMain::PictureDirectory(int Index) const { return ListViewPictures->Items()[Index].SubItems()[1]; }

std::string TFormMain::PictureFullPath(int Index) const { return PictureFile(Index).Ansi(); }

TFilePath TFormMain::PictureFile(int Index) const {
  const TListItem& row = ListViewPictures->Items()[Index];
  return TFilePath(FullPathOfRow(row.SubItems().WideStrings(1), row.WideCaption()));
}

void TFormMain::AddPictureRow(const TFilePath& Path, const std::string& ModeText) {
  TListItem& row = ListViewPictures->Items().Add();
  row.SetCaption(FileNameOfPath(Path.Wide()));
  row.SubItems().Add(ModeText);
  row.SubItems().Add(DirectoryOfPath(Path.Wide()));
}

TFilePath TFormMain::ListFilePath() const { return TFilePath(FProgramDir + WideOfAnsi(kPictureListFile)); }
