/*
 * Has a window paint into a memory bitmap once, in the constructor, and answers questions about
 * its pixels from that copy. Later changes in the window do not show in it.
 */
#include "support/WindowPicture.h"

#include "support/ScreenCapture.h"

WindowPicture::WindowPicture(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  FWidth = r.right;
  FHeight = r.bottom;
  UniqueWindowDc screen(nullptr);
  FDc.Reset(CreateCompatibleDC(screen.Get()));
  void* bits = nullptr;
  FBitmap = NewTopDownDib32(FWidth, FHeight, &bits, screen.Get());
  FPixels = static_cast<const DWORD*>(bits);
  TSelectObjectScope select(FDc.Get(), FBitmap.Get());
  // SendMessage returns after the window has handled the message, so the painting is done by then.
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(FDc.Get()), PRF_CLIENT);
  GdiFlush();
}

COLORREF WindowPicture::At(int x, int y) const {
  const DWORD p = FPixels[y * FWidth + x];
  // The bitmap holds red in the high byte and COLORREF in the low one: 0x00FF8000 becomes
  // 0x000080FF.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int WindowPicture::CountInRow(int y, COLORREF colour) const {
  int count = 0;
  for (int x = 0; x < FWidth; ++x) count += At(x, y) == colour;
  return count;
}

int WindowPicture::Count(COLORREF colour) const {
  int count = 0;
  for (int y = 0; y < FHeight; ++y) count += CountInRow(y, colour);
  return count;
}
