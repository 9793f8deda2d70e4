#pragma once
// The settings window and owner of all the program's state: the picture list, the current
// picture, the directories, the controls that hold the settings while the program runs, and
// the non-visual components (timer, tray icon, picture open dialog, shortcut component).
//
// Its operations live with their subsystems: the start and close sequences and the settings
// in app/, the list, its file, its commands and the preview in pictures/, rendering, the
// desktop setter and the scheduler in wallpaper/, the window description and the window's own
// commands here, the start-up shortcut in shortcut/.

#include <memory>
#include <string>
#include <vector>

#include "base/RandomGenerator.h"
#include "win/system/FilePath.h"
#include "win/window/Form.h"
#include "win/window/PostedCall.h"

class TGroupBox;
class TListView;
class TListItem;
class TListColumn;
class TSpeedButton;
class TPanel;
class TImage;
class TLabel;
class TCheckBox;
class TSpinEdit;
class TRadioButton;
class TTimer;
class TupTrayIcon;
class TOpenPictureDialog;
class TFastShellLink;
class TPopupMenu;
class TMenuItem;

class TFormMain : public TForm {
public:
  explicit TFormMain(TComponent* AOwner);
  ~TFormMain() override;

  // Controls and components, as the window description places them.
  TGroupBox* GroupBoxPictures = nullptr;
  TListView* ListViewPictures = nullptr;
  TSpeedButton* ButtonLoadPicture = nullptr;
  TSpeedButton* ButtonClearPicture = nullptr;
  TSpeedButton* ButtonDeletePicture = nullptr;
  TSpeedButton* ButtonSetCurrent = nullptr;
  TSpeedButton* ButtonHelp = nullptr;
  TSpeedButton* ButtonClose = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* LabelSize = nullptr;
  TCheckBox* CheckBoxPreview = nullptr;
  TGroupBox* GroupBoxTimer = nullptr;
  TLabel* Label1 = nullptr;
  TSpinEdit* EditHour = nullptr;
  TLabel* Label2 = nullptr;
  TSpinEdit* EditMin = nullptr;
  TLabel* Label3 = nullptr;
  TSpinEdit* EditSec = nullptr;
  TLabel* Label4 = nullptr;
  TSpeedButton* ButtonStartStop = nullptr;
  TSpeedButton* ButtonApply = nullptr;
  TGroupBox* GroupBoxSetup = nullptr;
  TCheckBox* CheckBoxStart = nullptr;
  TCheckBox* CheckBoxChange = nullptr;
  TGroupBox* GroupBoxTimerMode = nullptr;
  TRadioButton* RadioButtonSeq = nullptr;
  TRadioButton* RadioButtonRandom = nullptr;
  TGroupBox* GroupBoxIconAction = nullptr;
  TRadioButton* RadioButtonShowWin = nullptr;
  TRadioButton* RadioButtonChangePic = nullptr;

  TTimer* ChangeTimer = nullptr;
  TupTrayIcon* TrayIcon = nullptr;
  TOpenPictureDialog* OpenPictureDialog1 = nullptr;
  TFastShellLink* FastShellLink1 = nullptr;

  TPopupMenu* PopupMenuMain = nullptr;
  TMenuItem* MenuAbout = nullptr;
  TMenuItem* MenuHelp = nullptr;
  TMenuItem* N7 = nullptr;
  TMenuItem* MenuExit = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* MenuStartStop = nullptr;
  TMenuItem* N5 = nullptr;
  TMenuItem* MenuSetup = nullptr;

  TPopupMenu* PopupMenuPicture = nullptr;
  TMenuItem* MenuSelectAll = nullptr;
  TMenuItem* MenuDeselectAll = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* MenuSetMode = nullptr;
  TMenuItem* MenuSubItemCenter = nullptr;
  TMenuItem* MenuSubItemTile = nullptr;
  TMenuItem* MenuSubItemStratch = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* MenuPictureDelete = nullptr;
  TMenuItem* MenuPictureAdd = nullptr;
  TMenuItem* MenuPictureClearAll = nullptr;
  TMenuItem* N4 = nullptr;
  TMenuItem* MenuPictureSetCurrentAsWP = nullptr;

  // Start and close sequences (app/FormMainLifecycle.cpp).
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  // At a close after a start that stopped before the list was read: a box, once, saying that
  // the rows were not saved.
  void TellListNotSaved();

  // Settings store (app/FormMainSettingsStore.cpp).
  void WriteDefaultSettings();
  void LoadSettings();
  void SaveSettings();

  // Picture list model and file (pictures/). A row keeps its file's real name in wide
  // characters, which every file call of the row goes through (PictureFile), and which the
  // registry's "WallNumber" holds too: IndexOfPicture matches it as the file system matches
  // names, case alone ignored (and a path an earlier version stored in the code page, "?"
  // for each letter the code page lacks, by the rows' code-page forms).
  int IndexOfPicture(const std::wstring& Path) const;
  // Row i of the list: its count, caption (file name), mode text, directory and full path,
  // in the ANSI code page (what does not fit shows as "?").
  int PictureCount() const;
  std::string PictureCaption(int Index) const;
  std::string PictureModeText(int Index) const;
  std::string PictureDirectory(int Index) const;
  std::string PictureFullPath(int Index) const;
  // The file of row i by its real name.
  TFilePath PictureFile(int Index) const;
  // Appends a row for `Path` with the mode text.
  void AddPictureRow(const TFilePath& Path, const std::string& ModeText);
  // "korvex.ini" beside the program.
  TFilePath ListFilePath() const;
  void LoadPictureList();
  void SavePictureList();

  // Picture list commands (pictures/FormMainPictureCommands.cpp).
  void ButtonLoadPictureClick(TObject* Sender);
  void ButtonDeletePictureClick(TObject* Sender);
  void ButtonClearPictureClick(TObject* Sender);
  void MenuSelectAllClick(TObject* Sender);
  void MenuDeselectAllClick(TObject* Sender);
  void MenuSubItemCenterClick(TObject* Sender);
  void MenuSubItemTileClick(TObject* Sender);
  void MenuSubItemStratchClick(TObject* Sender);
  void ListViewPicturesColumnClick(TObject* Sender, TListColumn* Column);
  void MenuPictureDeleteClick(TObject* Sender);
  void MenuPictureAddClick(TObject* Sender);
  void MenuPictureClearAllClick(TObject* Sender);
  void MenuPictureSetCurrentAsWPClick(TObject* Sender);

  // Preview pane (pictures/FormMainPreview.cpp).
  void CheckBoxPreviewClick(TObject* Sender);
  void ListViewPicturesSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  void HidePreview();
  void ShowPreview();
  void UpdatePreview();

  // Rendering and the desktop (wallpaper/).
  void ChangeWallpaper(int Index);
  // The first half of a change: row Index into the work bitmap, the desktop not yet told.
  void RenderWorkBitmap(int Index);
  void SetDesktopWallpaper(const std::string& FileName, int Mode);

  // Change scheduler (wallpaper/FormMainScheduler.cpp).
  void ApplyTimerInterval();
  // Starts or stops the timer and shows the state on both captions.
  void SetTimerRunning(bool running);
  void SetStartStopCaptions(bool running);
  void ChangeTimerTimer(TObject* Sender);
  void ButtonStartStopClick(TObject* Sender);
  void EditHourChange(TObject* Sender);
  void EditMinChange(TObject* Sender);
  void EditSecChange(TObject* Sender);
  void ButtonApplyClick(TObject* Sender);
  void RadioButtonSeqClick(TObject* Sender);
  void TrayIconDblClick(TObject* Sender, bool& DoDefaultProcessing);
  void ButtonSetCurrentClick(TObject* Sender);

  // The window's own commands (ui/main/FormMainWindowCommands.cpp).
  void MenuSetupClick(TObject* Sender);
  void MenuAboutClick(TObject* Sender);
  void MenuHelpClick(TObject* Sender);
  void MenuStartStopClick(TObject* Sender);
  void MenuExitClick(TObject* Sender);
  void ButtonCloseClick(TObject* Sender);
  // A right click (or the menu key) in the picture list opens the list's menu there.
  void ListViewPicturesContextPopup(TObject* Sender, POINT ScreenPoint);
  // The help file's contents.
  void ButtonHelpClick(TObject* Sender);

  // Start-up shortcut (shortcut/StartupLink.cpp).
  void UpdateStartupLink();

protected:
  // The window description (ui/main/FormMainDescription.cpp): menus first (the tray icon
  // refers to one), then the controls, then the non-visual components.
  void CreateComponents() override;
  void CreateMenus();
  void CreateControls();
  void CreateNonVisualComponents();

private:
  friend struct FormMainProbe;      // reads and sets the private state
  friend struct TFormMainSettings;  // names the private state that holds a setting

  // A new state for the random order from the time of day (wallpaper/FormMainScheduler.cpp).
  void ReseedRandomGenerator();
  // The interval step of the start: on failure the timer stays stopped and the error is shown;
  // the start goes on. True when the interval applied (app/FormMainLifecycle.cpp).
  bool ApplyTimerIntervalAtStart();
  // Selects or deselects every row; the preview follows the whole change once
  // (pictures/FormMainPictureCommands.cpp).
  void SetEveryRowSelected(bool selected);
  // What a change of the selection does to the pane, done once after a burst of selection
  // events (pictures/FormMainPreview.cpp).
  void FollowSelection();
  // Loads the first selected row's picture and sizes the pane; the picture Image1 already
  // holds is read again only when `readAgain` (pictures/FormMainPreview.cpp).
  void ShowSelectedPicture(bool readAgain);
  // Shows the picture and its size label, with the first selected row's picture if any.
  void ShowPane(bool readAgain);

  std::string FWindowsDir;
  // The program's own folder, by its real name in any script, with its final backslash.
  std::wstring FProgramDir;
  int FCurrentIndex = -1;
  // Whether the timer's interval came from the fields since the start.
  bool FIntervalApplied = false;
  // What the start reached: the close writes back only what was read, and a second instance
  // writes nothing.
  bool FSecondInstance = false;
  bool FListLoaded = false;
  bool FSettingsRead = false;
  // Whether the close has told the user that the list could not be saved.
  bool FListNotSavedTold = false;
  // Set while a command changes many rows' selection: the rows' events only note the change.
  bool* FSelectionNoted = nullptr;
  // The selection events of a burst ask for one FollowSelection when it is over.
  TPostedCall FSelectionFollowUp{[this] { FollowSelection(); }};
  // The full path of the picture that Image1 holds, from its last load.
  std::wstring FPreviewPath;

  TRandomGenerator FRandom;
};

extern TFormMain* FormMain;
