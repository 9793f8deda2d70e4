/*
 * Builds a BMP file in memory: the file header, the info header and a single row of pixels, one
 * directly after the other.
 */
#include "support/OneRowBitmap.h"

#include <windows.h>

std::string OneRowBitmapBytes(int width, char fill) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and gets 16.
  const int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = 1;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(stride);
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
  bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
  bytes.append(static_cast<size_t>(stride), fill);
  return bytes;
}
