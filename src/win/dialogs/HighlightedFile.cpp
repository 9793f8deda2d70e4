#include "win/dialogs/HighlightedFile.h"

#include <commdlg.h>
#include <shlobj.h>

#include "win/system/Handles.h"
#include "win/system/LateLibraries.h"

namespace {
// The dialog answers this with its shell browser (the folder view it shows).
constexpr UINT kGetShellBrowser = WM_USER + 7;
}  // namespace

std::wstring HighlightedFile(HWND dialog) {
  auto* browser = reinterpret_cast<IShellBrowser*>(SendMessageW(dialog, kGetShellBrowser, 0, 0));
  if (browser) {
    ComPtr<IShellView> view;
    ComPtr<IFolderView> folderView;
    ComPtr<IPersistFolder2> folder;
    int focused = -1;
    if (SUCCEEDED(browser->QueryActiveShellView(view.Put())) && view && SUCCEEDED(view.As(folderView)) &&
        SUCCEEDED(folderView->GetFocusedItem(&focused)) && focused >= 0 &&
        SUCCEEDED(folderView->GetFolder(IID_IPersistFolder2, folder.PutVoid()))) {
      PITEMID_CHILD child = nullptr;
      PIDLIST_ABSOLUTE parent = nullptr;
      std::wstring path;
      if (SUCCEEDED(folderView->Item(focused, &child)) && SUCCEEDED(folder->GetCurFolder(&parent))) {
        if (PIDLIST_ABSOLUTE full = ILCombine(parent, child)) {
          wchar_t buffer[MAX_PATH * 2] = {};
          if (SHGetPathFromIDListW(full, buffer)) path = buffer;
          ILFree(full);
        }
      }
      LateCoTaskMemFree(child);
      LateCoTaskMemFree(parent);
      if (!path.empty()) return path;
    }
  }
  // Without a folder view to ask, the one file that the name field holds.
  wchar_t buffer[MAX_PATH * 2] = {};
  if (SendMessageW(dialog, CDM_GETFILEPATH, MAX_PATH * 2, reinterpret_cast<LPARAM>(buffer)) > 0) {
    const DWORD attributes = GetFileAttributesW(buffer);
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return buffer;
  }
  return std::wstring();
}
