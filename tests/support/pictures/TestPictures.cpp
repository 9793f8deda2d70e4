/*
 * Finds and reads the test pictures, and decodes single pixels of a BMP file held in memory. Pixel
 * works out the row from the header fields and then reads by colour depth. Reads past the end of
 * the bytes throw, so a file cut short shows up as an exception.
 */
#include "support/pictures/TestPictures.h"

#include <cstring>
#include <stdexcept>

#include "support/WineTestSupport.h"

// The macro must be a string literal, since it is joined to "/" at compile time.
std::string TestPicture(const std::string& name) { return WindowsPathOf(KORVEX_TEST_PICTURES "/" + name); }

std::vector<uint8_t> TestPictureRgb(const std::string& name) {
  const std::string bytes = ReadFileBytes(TestPicture(name + ".rgb"));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TBmpFileView::TBmpFileView(std::string bytes) : Bytes(std::move(bytes)) {}

uint16_t TBmpFileView::U16(size_t offset) const {
  if (offset + 2 > Bytes.size()) throw std::out_of_range("BMP field past the end");
  uint16_t value;
  // Copied because a field may lie at an unaligned offset; BMP's low-byte-first order is that of
  // the processor.
  std::memcpy(&value, Bytes.data() + offset, 2);
  return value;
}

uint32_t TBmpFileView::U32(size_t offset) const {
  if (offset + 4 > Bytes.size()) throw std::out_of_range("BMP field past the end");
  uint32_t value;
  std::memcpy(&value, Bytes.data() + offset, 4);
  return value;
}

COLORREF TBmpFileView::Pixel(int x, int y) const {
  const int height = Height() < 0 ? -Height() : Height();
  // A positive height means the bottom row is stored first: with height 10, y 0 is row 9. With
  // height -10 it is row 0.
  const int row = Height() < 0 ? y : height - 1 - y;
  const size_t at = PixelOffset() + static_cast<size_t>(row) * RowSize();
  switch (BitsPerPixel()) {
    case 8: {
      const uint8_t index = static_cast<uint8_t>(Bytes.at(at + static_cast<size_t>(x)));
      // The palette is taken to follow 14 + 40 bytes of headers, four bytes per colour, so index 2
      // starts at 62.
      const size_t entry = 54 + 4u * index;
      return RGB(static_cast<uint8_t>(Bytes.at(entry + 2)), static_cast<uint8_t>(Bytes.at(entry + 1)),
                 static_cast<uint8_t>(Bytes.at(entry)));
    }
    case 16: {
      const uint16_t value = U16(at + 2u * static_cast<size_t>(x));
      // Five bits per colour move to the top of a byte, so full strength gives 248, not 255.
      return RGB((value >> 10 & 31) << 3, (value >> 5 & 31) << 3, (value & 31) << 3);
    }
    case 24:
    case 32: {
      // Steps 3 or 4 bytes per pixel; the fourth byte is ignored.
      const size_t p = at + static_cast<size_t>(x) * (BitsPerPixel() / 8u);
      return RGB(static_cast<uint8_t>(Bytes.at(p + 2)), static_cast<uint8_t>(Bytes.at(p + 1)),
                 static_cast<uint8_t>(Bytes.at(p)));
    }
  }
  throw std::runtime_error("unexpected depth");
}
