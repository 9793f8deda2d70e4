#pragma once
// The buffer the open dialog writes the chosen names into, in wide characters. It grows while the dialog is open
// when the user chooses more than it holds.

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

class TSelectionBuffer {
public:
  // A fresh buffer that holds `initial`, the name the dialog starts with.
  void Reset(const std::wstring& initial);
  wchar_t* Data() { return FBuffer.data(); }
  size_t Size() const { return FBuffer.size(); }

  // Grows to hold what the dialog shows chosen and points the dialog's settings at the larger
  // buffer; true when it grew.
  bool MakeRoomForSelection(HWND dialog, OPENFILENAMEW& ofn);
  // Drops the buffers that growing replaced, once the dialog is closed.
  void ReleaseReplaced() { FReplaced.clear(); }

private:
  std::vector<wchar_t> FBuffer;
  std::vector<std::vector<wchar_t>> FReplaced;
};
