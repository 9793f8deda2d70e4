#pragma once
// Stands in for the WinHelp viewer: WinHelpA hands every request to the window of the class
// "MS_WINHELP" as WM_COPYDATA, so a window of that class in the test process receives the
// requests exactly as the viewer would, and notes them.

#include <windows.h>

#include <string>
#include <vector>

#include "win/system/Handles.h"

struct HelpRequest {
  HWND Owner = nullptr;
  UINT Command = 0;
  ULONG_PTR Data = 0;
  bool HasFile = false;
  std::string File;
};

class HelpViewerRecorder {
public:
  HelpViewerRecorder();
  std::vector<HelpRequest> Requests() const { return FRequests; }
  void Clear() { FRequests.clear(); }

private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  std::vector<HelpRequest> FRequests;
  UniqueHWnd FWindow;
};
