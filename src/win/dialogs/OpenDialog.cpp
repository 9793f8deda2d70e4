#include "win/dialogs/OpenDialog.h"

#include <cderr.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/Exceptions.h"
#include "formats/PictureFilter.h"
#include "win/system/LateLibraries.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"
#include "win/window/Control.h"
#include "win/window/DisabledTaskWindowsScope.h"
#include "win/window/WindowObject.h"
#include "win/window/WorkArea.h"

namespace {

DWORD SystemFlags(unsigned options) {
  DWORD flags = OFN_EXPLORER | OFN_ENABLEHOOK;
  if (options & ofHideReadOnly) flags |= OFN_HIDEREADONLY;
  if (options & ofAllowMultiSelect) flags |= OFN_ALLOWMULTISELECT;
  if (options & ofEnableSizing) flags |= OFN_ENABLESIZING;
  if (options & ofFileMustExist) flags |= OFN_FILEMUSTEXIST;
  if (options & ofPathMustExist) flags |= OFN_PATHMUSTEXIST;
  if (options & ofNoChangeDir) flags |= OFN_NOCHANGEDIR;
  return flags;
}

std::wstring JoinPath(const std::wstring& directory, const wchar_t* name) {
  // A full path typed into the name field comes back as a name of its own: keep it whole.
  const bool fullPath = (name[0] && name[1] == L':') || (name[0] == L'\\' && name[1] == L'\\');
  if (fullPath) return name;
  if (!directory.empty() && directory.back() == L'\\') return directory + name;
  return directory + L'\\' + name;
}

// The dialog belongs to the active window of ours, else to the application window.
HWND DialogOwner() {
  HWND active = GetActiveWindow();
  if (active && TWinControl::FromHandle(active)) return active;
  return Application.Handle();
}

// Clears the pointer to the dialog's settings on every way out of Execute.
class TRunningScope {
public:
  TRunningScope(OPENFILENAMEW*& slot, OPENFILENAMEW& ofn) : FSlot(slot) { FSlot = &ofn; }
  ~TRunningScope() { FSlot = nullptr; }
  TRunningScope(const TRunningScope&) = delete;
  TRunningScope& operator=(const TRunningScope&) = delete;

private:
  OPENFILENAMEW*& FSlot;
};

// The hook dialog meets its object with WM_INITDIALOG, which brings the dialog's settings and
// in them the object; a hook answers 0 to what it leaves to the system.
struct OpenDialogHook : WindowKind {
  using Result = UINT_PTR;
  static void* ArrivingObject(UINT msg, LPARAM lParam) {
    if (msg != WM_INITDIALOG) return nullptr;
    return reinterpret_cast<void*>(reinterpret_cast<const OPENFILENAMEW*>(lParam)->lCustData);
  }
  static Result Unattached(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam) {
    (void)hook, (void)msg, (void)wParam, (void)lParam;
    return 0;
  }
};

}  // namespace

bool TOpenDialog::Execute() {
  // The dialog's folder view is made of COM objects.
  Application.UseCom();
  FFiles.Clear();
  FWideFiles.clear();
  FBuffer.Reset(WideOfAnsi(FileName));
  const std::wstring filter = WideOfAnsi(SystemFilter(Filter));
  const std::wstring initialDir = WideOfAnsi(InitialDir), title = WideOfAnsi(Title);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = DialogOwner();
  ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(std::max(FilterIndex, 0));
  ofn.lpstrFile = FBuffer.Data();
  ofn.nMaxFile = static_cast<DWORD>(FBuffer.Size());
  ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  std::wstring defaultExt = WideOfAnsi(DefaultExt);
  if (!defaultExt.empty() && defaultExt.front() == L'.') defaultExt.erase(0, 1);
  ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  ofn.Flags = SystemFlags(Options);
  ofn.lpfnHook = ObjectProcedure<&TOpenDialog::HandleHookMessage, OpenDialogHook>;
  ofn.lCustData = reinterpret_cast<LPARAM>(this);
  PrepareTemplate(ofn);

  HWND previouslyActive = GetActiveWindow();
  BOOL confirmed = FALSE;
  {
    TRunningScope running(FRunning, ofn);
    // The program's other windows wait while the dialog is open, as for any modal box.
    TDisabledTaskWindowsScope disabler(TDisabledTaskWindowsScope::DialogOwnedBy(ofn.hwndOwner));
    confirmed = LateGetOpenFileNameW(&ofn);
  }
  FBuffer.ReleaseReplaced();
  if (previouslyActive && IsWindow(previouslyActive) && IsWindowVisible(previouslyActive))
    SetActiveWindow(previouslyActive);
  if (!confirmed) {
    if (LateCommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
      throw EInvalidOperation("Too many files are selected at once");
    return false;
  }
  FilterIndex = static_cast<int>(ofn.nFilterIndex);
  CollectFiles(ofn);
  FileName = FFiles.Count() > 0 ? FFiles[0] : std::string();
  return true;
}

void TOpenDialog::CollectFiles(const OPENFILENAMEW& ofn) {
  const wchar_t* buffer = ofn.lpstrFile;
  // Several files come as the folder, then each name, each ended by a zero character; one
  // file comes as its full path.
  if ((Options & ofAllowMultiSelect) && ofn.nFileOffset > 0 && buffer[ofn.nFileOffset - 1] == L'\0') {
    const std::wstring directory(buffer);
    for (const wchar_t* name = buffer + ofn.nFileOffset; *name; name += std::wcslen(name) + 1)
      FWideFiles.push_back(JoinPath(directory, name));
  } else if (*buffer) {
    FWideFiles.push_back(buffer);
  }
  for (const std::wstring& file : FWideFiles) FFiles.Add(AnsiOfWide(file));
}

bool TOpenDialog::MakeRoomForSelection(HWND dialog) {
  return FRunning && FBuffer.MakeRoomForSelection(dialog, *FRunning);
}

INT_PTR TOpenDialog::HandleHookMessage(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      HookInitialized(hook);
      return TRUE;
    case WM_NOTIFY: {
      const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
      if (notify->hdr.code == CDN_INITDONE) {
        // The system places the dialog at its owner's corner, which for the application window
        // (a window of no size in the middle of the screen) leaves half of it off the screen.
        CentreInWorkArea(GetParent(hook));
      } else if (notify->hdr.code == CDN_SELCHANGE) {
        MakeRoomForSelection(GetParent(hook));
        SelectionChanged(hook);
      } else if (notify->hdr.code == CDN_FOLDERCHANGE) {
        FolderChanged(hook);
      } else if (notify->hdr.code == CDN_FILEOK && MakeRoomForSelection(GetParent(hook))) {
        // Names typed in were longer than the buffer, and the dialog cuts a choice short
        // without a word: this answer is refused, and Open is pressed again with room enough.
        SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
        PostMessageA(GetParent(hook), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(GetParent(hook), IDOK)));
        return TRUE;
      }
      break;
    }
  }
  INT_PTR result = 0;
  if (HookMessage(hook, msg, wParam, lParam, result)) return result;
  return 0;
}
