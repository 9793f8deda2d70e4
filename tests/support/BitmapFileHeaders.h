#pragma once
// The headers of BMP files and device-independent bitmaps, written field by field (so that tests
// and benchmarks do not take them from the code they check or measure). Portable: the native
// tests use it too.

#include <cstdint>
#include <string>
#include <vector>

#include "support/LittleEndian.h"

// The 54 bytes of headers of an uncompressed BMP file of width x height at 24 or 32 bits per
// pixel, bottom row first. Its file size counts the rows, padded to four bytes each; its image
// size is that of the rows too, or left 0, as uncompressed files may.
inline std::string BitmapFileHeaders(uint32_t width, uint32_t height, uint16_t bitsPerPixel, bool withImageSize) {
  const uint64_t rowSize = (width * uint64_t{bitsPerPixel} / 8 + 3) / 4 * 4;
  const uint64_t imageSize = rowSize * height;
  std::string headers(54, '\0');
  headers[0] = 'B';
  headers[1] = 'M';
  Put32At(headers, 2, static_cast<uint32_t>(54 + imageSize));
  Put32At(headers, 10, 54);
  Put32At(headers, 14, 40);
  Put32At(headers, 18, width);
  Put32At(headers, 22, height);
  headers[26] = 1;
  headers[28] = static_cast<char>(bitsPerPixel);
  if (withImageSize) Put32At(headers, 34, static_cast<uint32_t>(imageSize));
  return headers;
}

// The same at 24 bits, the image size left 0.
inline std::string Bitmap24FileHeaders(uint32_t width, uint32_t height) {
  return BitmapFileHeaders(width, height, 24, false);
}

// `bytes` bytes of 0 that begin with a core header (12 bytes, one plane) of width x height at
// `bitsPerPixel`.
inline std::vector<uint8_t> CoreHeaderIn(size_t bytes, uint16_t width, uint16_t height, uint16_t bitsPerPixel) {
  std::vector<uint8_t> dib(bytes, 0);
  Put32At(dib, 0, 12);
  Put16At(dib, 4, width);
  Put16At(dib, 6, height);
  Put16At(dib, 8, 1);
  Put16At(dib, 10, bitsPerPixel);
  return dib;
}
