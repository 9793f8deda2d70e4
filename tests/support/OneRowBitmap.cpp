#include "support/OneRowBitmap.h"

#include "support/BitmapFileHeaders.h"
#include "support/WineTestSupport.h"

std::string OneRowBitmapBytes(int width, char fill) {
  const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  return BitmapFileHeaders(static_cast<uint32_t>(width), 1, 24, true) + std::string(rowSize, fill);
}

int BitmapFileWidth(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 54) return 0;
  // The width lies after the file header and the information header's size, low byte first.
  uint32_t width = 0;
  for (int i = 3; i >= 0; --i) width = (width << 8) | static_cast<uint8_t>(bytes[18 + i]);
  return static_cast<int>(width);
}
