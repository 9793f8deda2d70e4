#include "win/OpenPictureDialog.h"

#include <cderr.h>
#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "win/Application.h"
#include "win/Control.h"
#include "base/Exceptions.h"
#include "win/Graphics.h"
#include "win/GuardedCall.h"
#include "formats/PictureFilter.h"
#include "win/WindowObject.h"

namespace {

// Room for a few hundred long file names; a larger choice makes the buffer grow while the
// user selects.
constexpr size_t kInitialBufferSize = 64 * 1024;
// The dialog answers this with its shell browser (the folder view it shows).
constexpr UINT kGetShellBrowser = WM_USER + 7;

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

std::string JoinPath(const std::string& directory, const char* name) {
  // A full path typed into the name field comes back as a name of its own: keep it whole.
  const bool fullPath = (name[0] && name[1] == ':') || (name[0] == '\\' && name[1] == '\\');
  if (fullPath) return name;
  if (!directory.empty() && directory.back() == '\\') return directory + name;
  return directory + '\\' + name;
}

// The dialog belongs to the active window of ours, else to the application window.
HWND DialogOwner() {
  HWND active = GetActiveWindow();
  if (active && TWinControl::FromHandle(active)) return active;
  return Application.Handle();
}

// The system places the dialog at its owner's corner, which for the application window (a
// window of no size in the middle of the screen) leaves half of it off the screen.
void CentreOnScreen(HWND window) {
  RECT placed, work;
  GetWindowRect(window, &placed);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int width = placed.right - placed.left;
  const int height = placed.bottom - placed.top;
  const int left = work.left + std::max(0L, ((work.right - work.left) - width) / 2);
  const int top = work.top + std::max(0L, ((work.bottom - work.top) - height) / 2);
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Clears the pointer to the dialog's settings on every way out of Execute.
class RunningScope {
public:
  RunningScope(OPENFILENAMEA*& slot, OPENFILENAMEA& ofn) : FSlot(slot) { FSlot = &ofn; }
  ~RunningScope() { FSlot = nullptr; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

private:
  OPENFILENAMEA*& FSlot;
};

}  // namespace

// ---- TOpenDialog ----

bool TOpenDialog::Execute() {
  FFiles.Clear();
  FBuffer.assign(std::max(kInitialBufferSize, FileName.size() + 1), '\0');
  std::copy(FileName.begin(), FileName.end(), FBuffer.begin());
  const std::string filter = SystemFilter(Filter);

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = DialogOwner();
  ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(std::max(FilterIndex, 0));
  ofn.lpstrFile = FBuffer.data();
  ofn.nMaxFile = static_cast<DWORD>(FBuffer.size());
  ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
  ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  std::string defaultExt = DefaultExt;
  if (!defaultExt.empty() && defaultExt.front() == '.') defaultExt.erase(0, 1);
  ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  ofn.Flags = SystemFlags(Options);
  ofn.lpfnHook = HookProc;
  ofn.lCustData = reinterpret_cast<LPARAM>(this);
  PrepareTemplate(ofn);

  HWND previouslyActive = GetActiveWindow();
  BOOL confirmed = FALSE;
  {
    RunningScope running(FRunning, ofn);
    // The program's other windows wait while the dialog is open, as for any modal box.
    TTaskWindowsDisabler disabler;
    confirmed = GetOpenFileNameA(&ofn);
  }
  FRetiredBuffers.clear();
  if (previouslyActive && IsWindow(previouslyActive) && IsWindowVisible(previouslyActive))
    SetActiveWindow(previouslyActive);
  if (!confirmed) {
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
      throw EInvalidOperation("Too many files are selected at once");
    return false;
  }
  FilterIndex = static_cast<int>(ofn.nFilterIndex);
  CollectFiles(ofn);
  FileName = FFiles.Count() > 0 ? FFiles[0] : std::string();
  return true;
}

void TOpenDialog::CollectFiles(const OPENFILENAMEA& ofn) {
  const char* buffer = ofn.lpstrFile;
  // Several files come as the folder, then each name, each ended by a zero character; one
  // file comes as its full path.
  if ((Options & ofAllowMultiSelect) && ofn.nFileOffset > 0 && buffer[ofn.nFileOffset - 1] == '\0') {
    const std::string directory(buffer);
    for (const char* name = buffer + ofn.nFileOffset; *name; name += std::strlen(name) + 1)
      FFiles.Add(JoinPath(directory, name));
  } else if (*buffer) {
    FFiles.Add(buffer);
  }
}

bool TOpenDialog::MakeRoomForSelection(HWND dialog) {
  if (!FRunning) return false;
  // The chosen names come back as the folder and each name: never longer than the folder
  // and the names as the name field shows them, quoted.
  const LRESULT typedNames = SendMessageA(dialog, CDM_GETSPEC, 0, 0);
  const LRESULT folder = SendMessageA(dialog, CDM_GETFOLDERPATH, 0, 0);
  if (typedNames < 0 || folder < 0) return false;
  const size_t needed = static_cast<size_t>(typedNames) + static_cast<size_t>(folder) + 2;
  if (needed <= FRunning->nMaxFile) return false;
  std::vector<char> larger(needed * 2, '\0');
  // The old buffer stays alive until the dialog is closed, in case it is still read.
  FRetiredBuffers.push_back(std::move(FBuffer));
  FBuffer = std::move(larger);
  FRunning->lpstrFile = FBuffer.data();
  FRunning->nMaxFile = static_cast<DWORD>(FBuffer.size());
  return true;
}

UINT_PTR CALLBACK TOpenDialog::HookProc(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG)
    SetWindowObject(hook, reinterpret_cast<const void*>(reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData));
  TOpenDialog* self = WindowObject<TOpenDialog>(hook);
  if (!self) return 0;
  INT_PTR result = 0;
  GuardedCall(self, [&] { result = self->HandleHookMessage(hook, msg, wParam, lParam); });
  return static_cast<UINT_PTR>(result);
}

INT_PTR TOpenDialog::HandleHookMessage(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      HookInitialized(hook);
      return TRUE;
    case WM_NOTIFY: {
      const auto* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
      if (notify->hdr.code == CDN_INITDONE) {
        CentreOnScreen(GetParent(hook));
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

// ---- The preview of the picture open dialog ----

// A picture read for the preview, by the graphics classes that the program reads pictures
// with (the kind chosen by the file's extension).
class TOpenPictureDialog::TPreviewPicture {
  static constexpr int kCoveredWidth = 256;
  static constexpr int kCoveredHeight = 256;

public:
  explicit TPreviewPicture(const std::string& path) {
    // The pane is smaller than this in any font: a JPEG picture is decoded no larger.
    FPicture.LoadPreviewFromFile(path, kCoveredWidth, kCoveredHeight);
    Width = FPicture.Width();
    Height = FPicture.Height();
    if (!FPicture.Graphic() || FPicture.Graphic()->Empty() || Width <= 0 || Height <= 0)
      throw EInvalidGraphic("Bitmap image is not valid");
  }

  void Draw(HDC dc, const RECT& rect) {
    TCanvas canvas(dc);
    canvas.StretchDraw(rect, *FPicture.Graphic());
  }

  int Width = 0;
  int Height = 0;

private:
  TPicture FPicture;
};

namespace {

// The file that the folder view of the dialog shows highlighted, or "" for none.
std::string HighlightedFile(HWND dialog) {
  auto* browser = reinterpret_cast<IShellBrowser*>(SendMessageA(dialog, kGetShellBrowser, 0, 0));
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
      std::string path;
      if (SUCCEEDED(folderView->Item(focused, &child)) && SUCCEEDED(folder->GetCurFolder(&parent))) {
        if (PIDLIST_ABSOLUTE full = ILCombine(parent, child)) {
          char buffer[MAX_PATH * 2] = {};
          if (SHGetPathFromIDListA(full, buffer)) path = buffer;
          ILFree(full);
        }
      }
      CoTaskMemFree(child);
      CoTaskMemFree(parent);
      if (!path.empty()) return path;
    }
  }
  // Without a folder view to ask, the one file that the name field holds.
  char buffer[MAX_PATH * 2] = {};
  if (SendMessageA(dialog, CDM_GETFILEPATH, sizeof(buffer), reinterpret_cast<LPARAM>(buffer)) > 0) {
    const DWORD attributes = GetFileAttributesA(buffer);
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return buffer;
  }
  return std::string();
}

// A dialog template in memory: a child dialog with the area of the standard controls (stc32)
// on the left and the preview pane right of it.
class TemplateWriter {
public:
  void Word(WORD value) { FWords.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(const wchar_t* text) {
    do Word(static_cast<WORD>(*text)); while (*text++);
  }
  void AlignDword() {
    if (FWords.size() % 2) Word(0);
  }
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id) {
    AlignDword();
    Dword(style);
    Dword(0);
    for (short value : {x, y, cx, cy}) Word(static_cast<WORD>(value));
    Word(id);
    Word(0xFFFF);
    Word(0x0082);  // the static control class
    Text(L"");
    Word(0);  // no creation data
  }
  UniqueHGlobal Memory() const {
    const size_t bytes = FWords.size() * sizeof(WORD);
    UniqueHGlobal memory(GlobalAlloc(GMEM_FIXED, bytes));
    if (!memory) throw EOutOfResources("Out of memory");
    std::memcpy(memory.Get(), FWords.data(), bytes);
    return memory;
  }

private:
  std::vector<WORD> FWords;
};

// In dialog units.
constexpr short kPaneLeft = 8;
constexpr short kPaneTop = 18;
constexpr short kPaneWidth = 104;
constexpr short kPictureHeight = 96;
constexpr short kTemplateHeight = 140;

}  // namespace

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  Filter = PictureFilter(PictureFormats());
}

// Defined here because the header only declares TPreviewPicture, and unique_ptr needs the complete
// type to delete it.
TOpenPictureDialog::~TOpenPictureDialog() = default;

void TOpenPictureDialog::PrepareTemplate(OPENFILENAMEA& ofn) {
  if (!FTemplate) {
    TemplateWriter writer;
    writer.Dword(WS_CHILD | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL | DS_SETFONT);
    writer.Dword(0);
    writer.Word(3);
    for (short value : {short(0), short(0), short(kPaneLeft + kPaneWidth + 4), kTemplateHeight})
      writer.Word(static_cast<WORD>(value));
    writer.Word(0);  // no menu
    writer.Word(0);  // the dialog class
    writer.Text(L"");
    writer.Word(8);
    writer.Text(L"MS Shell Dlg");
    // The standard controls take the place of stc32; what lies right of it moves right.
    writer.Item(WS_CHILD, 0, 0, 4, kTemplateHeight, stc32);
    writer.Item(WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, kPaneLeft, kPaneTop, kPaneWidth, kPictureHeight,
                kPreviewPictureId);
    writer.Item(WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, kPaneLeft, kPaneTop + kPictureHeight + 4,
                kPaneWidth, 10, kPreviewSizeId);
    FTemplate = writer.Memory();
  }
  ofn.Flags |= OFN_ENABLETEMPLATEHANDLE;
  ofn.hInstance = reinterpret_cast<HINSTANCE>(FTemplate.Get());
}

std::string TOpenPictureDialog::PreviewSizeText() const {
  return FPicture ? Format("%d*%d", FPicture->Width, FPicture->Height) : std::string();
}

void TOpenPictureDialog::HookInitialized(HWND hook) {
  FHook = hook;
  FPreviewFile.clear();
  FPicture.reset();
}

void TOpenPictureDialog::SelectionChanged(HWND hook) { ShowPreview(hook, HighlightedFile(GetParent(hook))); }

void TOpenPictureDialog::FolderChanged(HWND hook) { ShowPreview(hook, std::string()); }

void TOpenPictureDialog::ShowPreview(HWND hook, const std::string& path) {
  if (path == FPreviewFile) return;
  FPreviewFile = path;
  FPicture.reset();
  if (!path.empty()) {
    // A file that cannot be read shows no picture; the dialog does not complain about it.
    try {
      FPicture = std::make_unique<TPreviewPicture>(path);
    } catch (...) {
      FPicture.reset();
    }
  }
  SetDlgItemTextA(hook, kPreviewSizeId, PreviewSizeText().c_str());
  InvalidateRect(GetDlgItem(hook, kPreviewPictureId), nullptr, TRUE);
}

void TOpenPictureDialog::PaintPreview(const DRAWITEMSTRUCT& item) {
  RECT frame = item.rcItem;
  FillRect(item.hDC, &frame, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(item.hDC, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(item.hDC, &frame, GetSysColorBrush(COLOR_WINDOW));
  if (!FPicture) return;
  InflateRect(&frame, -2, -2);
  const int areaWidth = frame.right - frame.left;
  const int areaHeight = frame.bottom - frame.top;
  if (areaWidth <= 0 || areaHeight <= 0) return;
  // A picture larger than the pane is scaled down with its proportions kept; a smaller one
  // shows at its own size. Either way it is centred.
  int width = FPicture->Width;
  int height = FPicture->Height;
  if (width > areaWidth || height > areaHeight) {
    if (static_cast<long long>(width) * areaHeight > static_cast<long long>(height) * areaWidth) {
      height = std::max(1, MulDiv(height, areaWidth, width));
      width = areaWidth;
    } else {
      width = std::max(1, MulDiv(width, areaHeight, height));
      height = areaHeight;
    }
  }
  const int left = frame.left + (areaWidth - width) / 2;
  const int top = frame.top + (areaHeight - height) / 2;
  const RECT target{left, top, left + width, top + height};
  const int saved = SaveDC(item.hDC);
  IntersectClipRect(item.hDC, frame.left, frame.top, frame.right, frame.bottom);
  FPicture->Draw(item.hDC, target);
  RestoreDC(item.hDC, saved);
}

bool TOpenPictureDialog::HookMessage(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  (void)hook;
  switch (msg) {
    case WM_DRAWITEM:
      if (wParam == kPreviewPictureId) {
        PaintPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
      }
      break;
    case WM_DESTROY:
      FHook = nullptr;
      FPicture.reset();
      FPreviewFile.clear();
      break;
  }
  return false;
}
