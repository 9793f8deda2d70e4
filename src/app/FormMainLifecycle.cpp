// The start and close sequences of the main window.

#include <windows.h>

#include <vector>

#include "ProgramNames.h"
#include "app/InstanceGuard.h"
#include "app/ProgramPaths.h"
#include "base/Exceptions.h"
#include "shortcut/StartupLink.h"
#include "ui/main/FormMain.h"
#include "ui/main/FormMainSettings.h"
#include "wallpaper/WorkBitmap.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/SpeedButton.h"
#include "win/system/Files.h"
#include "win/system/GuardedCall.h"
#include "win/system/Registry.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"

namespace {

std::string WindowsDirectory() {
  std::vector<char> buffer(255);
  for (;;) {
    const UINT length = GetWindowsDirectoryA(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length == 0) throw EOSError(Format("Cannot find the Windows directory (system error %lu)", GetLastError()));
    // A longer directory than the buffer holds is read again whole, never cut.
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(length + 1);
  }
}

// Earlier versions wrote the list and the work bitmap beside themselves under one fixed name,
// "<name>.new", which their next save took over: a file of that name is what a killed one
// left (a folder of that name is the user's).
void RemoveEarlierVersionsNewFile(const TFilePath& target) {
  const TFilePath left = target + L".new";
  const DWORD attributes = GetFileAttributesW(left.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(left.c_str());
}

// What a save or a render killed half-way left beside its file (as large as the picture it
// drew) goes at the next start.
void RemoveLeftoversOfKilledWrites(const TFilePath& listFile, const std::string& windowsDir) {
  for (const TFilePath& target : {listFile, TFilePath::FromAnsi(WorkBitmapIn(windowsDir))}) {
    RemoveLeftoverReplacements(target);
    RemoveEarlierVersionsNewFile(target);
  }
  RemoveLeftoverStartupLinkFiles();
}

}  // namespace

void TFormMain::FormCreate(TObject*) {
  if (AnotherInstanceRunning()) {
    FSecondInstance = true;
    MessageBoxA(Handle(), "Solvanta Tapestrel\rУже запущен", "Предупреждение", MB_OK | MB_ICONWARNING);
    PostQuitMessage(0);
  }
  FWindowsDir = WithTrailingBackslash(WindowsDirectory());
  FProgramDir = DirectoryOfFile(Application.ExeName());
  Application.HelpFile = FProgramDir + L"korvex.hlp";
  Application.HtmlHelpFile = FProgramDir + WideOfAnsi(kHelpFile);
  // A second instance leaves them to the first, which may be writing them now.
  if (!FSecondInstance) RemoveLeftoversOfKilledWrites(ListFilePath(), FWindowsDir);
  {
    TRegistry registry;
    if (!registry.KeyExists(kSettingsKey)) WriteDefaultSettings();
  }
  FCurrentIndex = -1;
  // A list file that cannot be read (another program holds it) is reported, and the start goes
  // on as one that did not read the list: the close keeps the file as it is.
  FListLoaded = GuardedCall([this] { LoadPictureList(); });
  LoadSettings();
  FSettingsRead = true;
  // A failed interval leaves the apply button on: the fields hold numbers not yet applied.
  if (ApplyTimerIntervalAtStart()) ButtonApply->SetEnabled(false);
  if (FCurrentIndex == -1 && PictureCount() > 0) FCurrentIndex = 0;
  if (CheckBoxChange->Checked()) ChangeTimerTimer(nullptr);
}

bool TFormMain::ApplyTimerIntervalAtStart() {
  return GuardedCall([this] {
    try {
      ApplyTimerInterval();
    } catch (...) {
      // The settings may have started the timer at its creation interval: it never runs at an
      // interval the user did not set. The stored numbers stay in the fields to be corrected.
      SetTimerRunning(false);
      throw;
    }
  });
}

void TFormMain::FormCloseQuery(TObject*, bool&) {
  // A second instance leaves the list, the settings and the shortcut to the first one, on
  // every way it may be closed. After a start that stopped early only what was read goes back:
  // the empty list or the window's built-in settings would replace the user's, and a key that
  // could not be made would refuse every close.
  if (!FSecondInstance) {
    if (FListLoaded)
      SavePictureList();
    else
      TellListNotSaved();
    if (FSettingsRead) {
      SaveSettings();
      UpdateStartupLink();
    }
  }
  Application.QuitHelp(Handle());
}

// Rows made after a start that never read the list cannot be saved without losing the file's
// own list: the user hears so once, and the close goes on.
void TFormMain::TellListNotSaved() {
  if (PictureCount() == 0 || FListNotSavedTold) return;
  FListNotSavedTold = true;
  // The file by its real name, whatever the script of the program's folder.
  const std::wstring text = WideOfAnsi("Список рисунков не сохранён:\rфайл ") + ListFilePath().Wide() +
                            WideOfAnsi("\rне удалось прочитать при запуске программы.");
  MessageBoxW(Handle(), text.c_str(), WideOfAnsi("Предупреждение").c_str(), MB_OK | MB_ICONWARNING);
}
