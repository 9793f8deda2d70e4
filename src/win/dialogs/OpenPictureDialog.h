#pragma once
// The picture open dialog: the system's open dialog with the filter of the picture formats and
// a pane that previews the highlighted picture with its size.

#include <windows.h>
#include <commdlg.h>

#include <memory>
#include <string>

#include "win/dialogs/OpenDialog.h"
#include "win/system/Handles.h"
#include "win/system/WideText.h"

class TPreviewPicture;

class TOpenPictureDialog : public TOpenDialog {
public:
  explicit TOpenPictureDialog(TComponent* AOwner);
  ~TOpenPictureDialog() override;

  // The preview pane while the dialog is open: the file it shows ("" for none; in the ANSI
  // code page, what does not fit as "?"), and the text under the picture (its width "*" its
  // height).
  std::string PreviewFile() const { return AnsiOfWide(FPreviewFile); }
  std::string PreviewSizeText() const;

  // Identifiers of the preview pane's controls in the hook dialog.
  static constexpr int kPreviewPictureId = 0x5101;
  static constexpr int kPreviewSizeId = 0x5102;

protected:
  void PrepareTemplate(OPENFILENAMEW& ofn) override;
  void HookInitialized(HWND hook) override;
  void SelectionChanged(HWND hook) override;
  void FolderChanged(HWND hook) override;
  bool HookMessage(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
  void ShowPreview(HWND hook, const std::wstring& path);

  UniqueHGlobal FTemplate;
  std::wstring FPreviewFile;
  std::unique_ptr<TPreviewPicture> FPicture;
};
