#pragma once
// What a window paints, caught in a bitmap of its client size: the window is asked to paint
// itself (WM_PRINTCLIENT) into a memory DC, as it paints on the screen.

#include <windows.h>

#include "win/system/Handles.h"

class WindowPicture {
public:
  explicit WindowPicture(HWND window);
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  COLORREF At(int x, int y) const;
  int CountInRow(int y, COLORREF colour) const;
  int Count(COLORREF colour) const;

private:
  int FWidth = 0;
  int FHeight = 0;
  UniqueMemoryDc FDc;
  UniqueHBitmap FBitmap;
  const DWORD* FPixels = nullptr;
};
