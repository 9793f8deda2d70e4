#pragma once
// The file open dialog of the system, with a hook for the dialogs derived from it.

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "base/Component.h"
#include "base/StringList.h"
#include "win/dialogs/SelectionBuffer.h"

enum TOpenOption : unsigned {
  ofHideReadOnly = 1u << 0,      // no read-only check box
  ofAllowMultiSelect = 1u << 1,  // several files at once
  ofEnableSizing = 1u << 2,      // the user can resize the dialog
  ofFileMustExist = 1u << 3,
  ofPathMustExist = 1u << 4,
  ofNoChangeDir = 1u << 5,
};

class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

  // "text|pattern|text|pattern..."; FilterIndex counts its entries from 1.
  std::string Filter;
  int FilterIndex = 1;
  std::string InitialDir;
  std::string Title;
  std::string DefaultExt;
  unsigned Options = ofHideReadOnly | ofEnableSizing;
  // The first chosen file's full path.
  std::string FileName;
  // The chosen files' full paths: emptied when the dialog opens, filled only when the user
  // confirms. The dialog works in wide characters: WideFiles has the real names, Files the
  // same paths in the ANSI code page (what does not fit shows as "?").
  const TStringList& Files() const { return FFiles; }
  const std::vector<std::wstring>& WideFiles() const { return FWideFiles; }

  // Shows the dialog modally; true when the user confirmed. The program's other windows are
  // disabled meanwhile. A choice too long for the dialog to hand over fails, never comes
  // back cut short.
  bool Execute();

  // The size of the buffer the dialog writes its choice into, in characters.
  size_t BufferSize() const { return FBuffer.Size(); }

protected:
  // Lets a derived dialog add a template of its own (OFN_ENABLETEMPLATEHANDLE).
  virtual void PrepareTemplate(OPENFILENAMEW& ofn) { (void)ofn; }
  // Messages of the hook dialog (the child of the system dialog that holds our controls).
  virtual void HookInitialized(HWND hook) { (void)hook; }
  virtual void SelectionChanged(HWND hook) { (void)hook; }
  virtual void FolderChanged(HWND hook) { (void)hook; }
  virtual bool HookMessage(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    (void)hook, (void)msg, (void)wParam, (void)lParam, (void)result;
    return false;
  }

private:
  // Every message of the hook dialog.
  INT_PTR HandleHookMessage(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam);
  // Grows the buffer to hold what the dialog shows chosen; true when it grew.
  bool MakeRoomForSelection(HWND dialog);
  void CollectFiles(const OPENFILENAMEW& ofn);

  TStringList FFiles;
  std::vector<std::wstring> FWideFiles;
  TSelectionBuffer FBuffer;
  OPENFILENAMEW* FRunning = nullptr;  // the dialog's settings while it is open
};
