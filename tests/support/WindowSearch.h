#pragma once

#include <windows.h>

#include <functional>

// The first top-level window for which `matches` holds, or none.
HWND FirstTopLevelWindow(const std::function<bool(HWND)>& matches);
// The first top-level window of a thread for which `matches` holds, or none.
HWND FirstThreadWindow(DWORD threadId, const std::function<bool(HWND)>& matches);
// Window class names compare without regard to letter case.
bool IsWindowOfClass(HWND window, const char* className);
// The tooltip window of a form of this thread: a tooltip control that the form owns, or none.
HWND TooltipOf(HWND form);
DWORD ProcessOfWindow(HWND window);
// The window's place on the screen, its frame included.
RECT WindowRectOf(HWND window);
// Where Wine's tray shows its first icon: it lays the icons out from the right end of the
// taskbar, one small icon with its border each.
POINT FirstTrayIconCentre();
