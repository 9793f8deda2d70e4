/*
 * Builds the headers of a 24-bit BMP file, leaving fields it does not set at 0.
 */
#include "support/BitmapFileHeaders.h"

#include "support/LittleEndian.h"

std::string Bitmap24FileHeaders(uint32_t width, uint32_t height) {
  // Rows round up to four bytes: width 5 needs 15, stored as 16.
  const uint64_t rowSize = (width * 3ull + 3) / 4 * 4;
  std::string headers(54, '\0');
  headers[0] = 'B';
  headers[1] = 'M';
  Put32At(headers, 2, static_cast<uint32_t>(54 + rowSize * height));
  Put32At(headers, 10, 54);
  Put32At(headers, 14, 40);
  Put32At(headers, 18, width);
  Put32At(headers, 22, height);
  headers[26] = 1;
  headers[28] = 24;
  return headers;
}
