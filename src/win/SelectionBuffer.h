#pragma once
// The buffer the open dialog writes the chosen names into. It grows while the dialog is open
// when the user chooses more than it holds.

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

class TSelectionBuffer {
public:
  // A fresh buffer that holds `initial`, the name the dialog starts with.
  void Reset(const std::string& initial);
  char* Data() { return FBuffer.data(); }
  size_t Size() const { return FBuffer.size(); }

  // Grows to hold what the dialog shows chosen and points the dialog's settings at the larger
  // buffer; true when it grew.
  bool MakeRoomForSelection(HWND dialog, OPENFILENAMEA& ofn);
  // Drops the buffers that growing replaced, once the dialog is closed.
  void ReleaseReplaced() { FReplaced.clear(); }

private:
  std::vector<char> FBuffer;
  std::vector<std::vector<char>> FReplaced;
};
