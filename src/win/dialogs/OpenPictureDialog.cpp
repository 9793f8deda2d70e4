#include "win/dialogs/OpenPictureDialog.h"

#include <dlgs.h>

#include "base/Exceptions.h"
#include "formats/PictureFilter.h"
#include "win/dialogs/DialogTemplateWriter.h"
#include "win/dialogs/HighlightedFile.h"
#include "win/dialogs/PreviewPicture.h"

namespace {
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

TOpenPictureDialog::~TOpenPictureDialog() = default;

void TOpenPictureDialog::PrepareTemplate(OPENFILENAMEW& ofn) {
  if (!FTemplate) {
    TDialogTemplateWriter writer;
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
    writer.Item(WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, kPaneLeft, kPaneTop + kPictureHeight + 4, kPaneWidth,
                10, kPreviewSizeId);
    FTemplate = writer.Memory();
  }
  ofn.Flags |= OFN_ENABLETEMPLATEHANDLE;
  ofn.hInstance = reinterpret_cast<HINSTANCE>(FTemplate.Get());
}

std::string TOpenPictureDialog::PreviewSizeText() const {
  return FPicture ? Format("%d*%d", FPicture->Width, FPicture->Height) : std::string();
}

void TOpenPictureDialog::HookInitialized(HWND) {
  FPreviewFile.clear();
  FPicture.reset();
}

void TOpenPictureDialog::SelectionChanged(HWND hook) { ShowPreview(hook, HighlightedFile(GetParent(hook))); }

void TOpenPictureDialog::FolderChanged(HWND hook) { ShowPreview(hook, std::wstring()); }

void TOpenPictureDialog::ShowPreview(HWND hook, const std::wstring& path) {
  if (path == FPreviewFile) return;
  FPreviewFile = path;
  FPicture.reset();
  if (!path.empty()) {
    // A file that cannot be read shows no picture; the dialog does not complain about it.
    try {
      FPicture = std::make_unique<TPreviewPicture>(TFilePath(path));
    } catch (...) {
    }
  }
  SetDlgItemTextA(hook, kPreviewSizeId, PreviewSizeText().c_str());
  InvalidateRect(GetDlgItem(hook, kPreviewPictureId), nullptr, TRUE);
}

bool TOpenPictureDialog::HookMessage(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  (void)hook;
  switch (msg) {
    case WM_DRAWITEM:
      if (wParam == kPreviewPictureId) {
        PaintPreviewPane(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), FPicture.get());
        result = TRUE;
        return true;
      }
      break;
    case WM_DESTROY:
      FPicture.reset();
      FPreviewFile.clear();
      break;
  }
  return false;
}
