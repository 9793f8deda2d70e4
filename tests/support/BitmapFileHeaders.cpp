#include "support/BitmapFileHeaders.h"

std::string Bitmap24FileHeaders(uint32_t width, uint32_t height) {
  const uint64_t rowSize = (width * 3ull + 3) / 4 * 4;
  std::string headers(54, '\0');
  auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) headers[at + i] = static_cast<char>(value >> (8 * i));
  };
  headers[0] = 'B';
  headers[1] = 'M';
  put32(2, static_cast<uint32_t>(54 + rowSize * height));
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  headers[26] = 1;
  headers[28] = 24;
  return headers;
}
