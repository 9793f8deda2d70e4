// The commands that edit the picture list: add, delete, clear, select, and the display mode of
// the selected rows. Rows and FCurrentIndex change together; nothing here writes
// the list file, which is saved at close.

#include <windows.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pictures/CurrentIndexRule.h"
#include "pictures/ListFileKeysAndValues.h"
#include "pictures/PicturePathComparison.h"
#include "ui/main/FormMain.h"
#include "win/controls/ListView.h"
#include "win/controls/SpeedButton.h"
#include "win/dialogs/OpenPictureDialog.h"
#include "win/system/WideText.h"

namespace {

const char kModeColumnCaption[] = "Режим";

// A directory does not count as a picture file.
bool PictureFileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Makes a directory the process's current directory again at the end of a scope, on every
// way out: the open dialog moves it to the folder the user browsed to.
class TCurrentDirectoryScope {
public:
  explicit TCurrentDirectoryScope(std::wstring directory) : FDirectory(std::move(directory)) {}
  ~TCurrentDirectoryScope() { SetCurrentDirectoryW(FDirectory.c_str()); }
  TCurrentDirectoryScope(const TCurrentDirectoryScope&) = delete;
  TCurrentDirectoryScope& operator=(const TCurrentDirectoryScope&) = delete;

private:
  std::wstring FDirectory;
};

}  // namespace

void TFormMain::ButtonLoadPictureClick(TObject*) {
  // Noted before the dialog: a timer tick while it is open may move a current index, never
  // set one that is -1.
  const bool noCurrentPicture = FCurrentIndex == -1;
  {
    const TCurrentDirectoryScope restorer(FProgramDir);
    // A cancelled dialog leaves its file list empty, so nothing is added.
    OpenPictureDialog1->Execute();
    // By their real names: a name outside the code page is added as it is.
    const std::vector<std::wstring>& chosen = OpenPictureDialog1->WideFiles();
    if (!chosen.empty()) {
      // The listed paths by their keys: each chosen path is looked up in one step.
      std::unordered_set<std::string> listed;
      for (int i = 0; i < PictureCount(); ++i) listed.insert(PicturePathKey(PictureFile(i).Wide()));
      TListItems::TUpdateScope update(ListViewPictures->Items());
      for (const std::wstring& path : chosen) {
        // Each added path is listed at once, so a path the dialog gives twice is added once.
        // A path with "=" is left out like a duplicate: the list file would give it back as
        // another path.
        const std::string key = PicturePathKey(path);
        if (listed.count(key) || !PictureFileExists(path) || !PathFitsListFile(path)) continue;
        AddPictureRow(TFilePath(path), kModeTextCenter);
        listed.insert(key);
      }
    }
  }
  if (noCurrentPicture && PictureCount() > 0) FCurrentIndex = 0;
}

void TFormMain::ButtonDeletePictureClick(TObject*) {
  // All selected rows go in one pass; the current index ends where deleting them one by one
  // from the first would leave it.
  const std::vector<int> selected = ListViewPictures->SelectedIndices();
  if (!selected.empty()) {
    const int rowCount = PictureCount();
    ListViewPictures->Items().DeleteRows(selected);
    FCurrentIndex = CurrentIndexAfterDeletingRows(FCurrentIndex, selected, rowCount);
  }
  HidePreview();
}

void TFormMain::ButtonClearPictureClick(TObject*) {
  const int answer = MessageBoxA(Handle(), "Вы ДЕЙСТВИТЕЛЬНО хотите\rочистить весь список рисунков?", "Внимание!",
                                 MB_YESNO | MB_ICONWARNING);
  if (answer != IDYES) return;
  ListViewPictures->Items().Clear();
  HidePreview();
  FCurrentIndex = -1;
}

void TFormMain::MenuSelectAllClick(TObject*) { SetEveryRowSelected(true); }

void TFormMain::MenuDeselectAllClick(TObject*) { SetEveryRowSelected(false); }

void TFormMain::SetEveryRowSelected(bool selected) {
  // Every changed row raises its event, but the preview shows the first selected row
  // whatever the order of the events: it is refreshed once, from the final selection.
  bool changed = false;
  {
    struct TNotingScope {
      bool*& Target;
      ~TNotingScope() { Target = nullptr; }
    } noting{FSelectionNoted};
    FSelectionNoted = &changed;
    ListViewPictures->SetAllSelected(selected);
  }
  if (changed) FollowSelection();
}

namespace {

// Gives each selected row the mode that `modeOf` makes of its present one, then repaints.
// With nothing selected the list is left alone, not even repainted.
template <typename ModeOf>
void ChangeSelectedModes(TListView& list, ModeOf modeOf) {
  const std::vector<int> selected = list.SelectedIndices();
  if (selected.empty()) return;
  TListItems& rows = list.Items();
  {
    // The rows are drawn once, with the repaint below, however many change.
    TListItems::TUpdateScope update(rows);
    for (int i : selected) {
      TListItem& row = rows[i];
      row.SubItems().SetStrings(0, WallpaperModeText(modeOf(WallpaperModeOfText(row.SubItems()[0]))));
    }
  }
  list.Repaint();
}

}  // namespace

void TFormMain::MenuSubItemCenterClick(TObject*) {
  ChangeSelectedModes(*ListViewPictures, [](TWallpaperMode) { return wmCenter; });
}

void TFormMain::MenuSubItemTileClick(TObject*) {
  ChangeSelectedModes(*ListViewPictures, [](TWallpaperMode) { return wmTile; });
}

void TFormMain::MenuSubItemStratchClick(TObject*) {
  ChangeSelectedModes(*ListViewPictures, [](TWallpaperMode) { return wmStretch; });
}

void TFormMain::ListViewPicturesColumnClick(TObject*, TListColumn* Column) {
  // Only the mode column cycles (any text but the first two becomes "в центре"); a click on
  // another header repaints and leaves every text as it is. Nothing sorts.
  if (Column && Column->Caption() == kModeColumnCaption) {
    ChangeSelectedModes(*ListViewPictures, NextWallpaperMode);
  } else if (ListViewPictures->SelCount() > 0) {
    ListViewPictures->Repaint();
  }
}

// The menu items press their buttons, so each does exactly what its button does.
void TFormMain::MenuPictureDeleteClick(TObject*) { ButtonDeletePicture->Click(); }
void TFormMain::MenuPictureAddClick(TObject*) { ButtonLoadPicture->Click(); }
void TFormMain::MenuPictureClearAllClick(TObject*) { ButtonClearPicture->Click(); }
void TFormMain::MenuPictureSetCurrentAsWPClick(TObject*) { ButtonSetCurrent->Click(); }
