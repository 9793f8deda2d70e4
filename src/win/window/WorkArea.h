#pragma once
// Where a window opens: in the middle of the work area of the monitor it is on (the screen
// less the taskbar), and, on an axis where it is larger than the work area, from the work
// area's start, so that its title bar and its left edge can always be reached.

#include <windows.h>

// The top-left corner for a window of `size` on the monitor nearest to `window`.
POINT CentredInWorkArea(HWND window, SIZE size);

// Moves a window there, keeping its size.
void CentreInWorkArea(HWND window);
