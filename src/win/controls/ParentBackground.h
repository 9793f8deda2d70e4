#pragma once
// Paints what the parent of `window` shows behind it into `dc` (the window's own DC), so a
// child window can look transparent.

#include <windows.h>

void DrawParentBackground(HWND window, HDC dc);
