#include "support/Screenshot.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "support/WineTestSupport.h"
#include "win/Handles.h"

RECT AreaAround(HWND window, int margin) {
  RECT r;
  GetWindowRect(window, &r);
  InflateRect(&r, margin, margin);
  r.left = std::max(0L, r.left);
  r.top = std::max(0L, r.top);
  r.right = std::min<LONG>(GetSystemMetrics(SM_CXSCREEN), r.right);
  r.bottom = std::min<LONG>(GetSystemMetrics(SM_CYSCREEN), r.bottom);
  return r;
}

std::string SaveScreenshot(const std::string& name, const RECT* area) {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (area) r = *area;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  UniqueWindowDc screen(nullptr);
  UniqueMemoryDc memory(CreateCompatibleDC(screen.Get()));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  UniqueHBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return std::string();
  SelectObjectScope select(memory.Get(), bitmap.Get());
  BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageSize = stride * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageSize;
  const std::string path = ArtefactsDirectory() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
  out.write(static_cast<const char*>(bits), imageSize);
  return path;
}
