#pragma once
// Disables the program's visible top-level windows for the life of a modal box, and enables
// them again on every path out of it.

#include <windows.h>

#include <vector>

class TTaskWindowsDisabler {
public:
  TTaskWindowsDisabler();
  ~TTaskWindowsDisabler();
  TTaskWindowsDisabler(const TTaskWindowsDisabler&) = delete;
  TTaskWindowsDisabler& operator=(const TTaskWindowsDisabler&) = delete;

private:
  std::vector<HWND> FDisabled;
};
