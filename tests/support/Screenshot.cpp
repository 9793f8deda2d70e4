/*
 * Copies a rectangle of the screen into a 32-bit memory bitmap and writes it out as a PNG file put
 * together by hand. The overload without an area and the window version just work out a rectangle
 * and hand it on. The pixels then become RGB rows, the rows a zlib stream, and the stream one
 * chunk of the file. The helpers append to the end of a string, so the order of their calls is the
 * order of the bytes in the file.
 */
#include "support/Screenshot.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/WineTestSupport.h"
#include "win/Handles.h"

namespace {

uint32_t Crc32(const std::string& bytes) {
  static uint32_t table[256] = {};
  // Entry 0 comes out as 0 even in a finished table, so entry 1 is the one that tells whether the
  // table has been built.
  if (!table[1]) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers the four type letters as well. An
// empty chunk such as IEND therefore has length 0 but still a checksum.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutBigEndian(out, Crc32(body));
}

// A zlib stream of stored (uncompressed) blocks: larger files, but no compressor needed.
std::string StoredZlib(const std::string& raw) {
  std::string out("\x78\x01", 2);
  size_t offset = 0;
  do {
    // A stored block gives its length in 16 bits, so 70000 bytes go out as blocks of 65535 and
    // 4465. Empty input still makes one block, marked as the last, because the test stands at the
    // end of the loop.
    const size_t length = std::min<size_t>(raw.size() - offset, 65535);
    const bool last = offset + length == raw.size();
    out.push_back(static_cast<char>(last ? 1 : 0));
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>(length >> 8));
    // The length follows again with its bits inverted, low byte first: 4465 is written as 71 11 8E
    // EE.
    out.push_back(static_cast<char>(~length & 0xFF));
    out.push_back(static_cast<char>((~length >> 8) & 0xFF));
    out.append(raw, offset, length);
    offset += length;
  } while (offset < raw.size());
  // The Adler-32 checksum of the uncompressed bytes ends the stream. Taking the remainder at every
  // byte keeps both sums well inside 32 bits.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string SaveScreenshot(const std::string& name, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  UniqueWindowDc screen(nullptr);
  UniqueMemoryDc memory(CreateCompatibleDC(screen.Get()));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  UniqueHBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  {
    SelectObjectScope selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
  }
  // GDI may hold drawing calls back in a batch; the copy must be finished before the bits are read
  // directly.
  GdiFlush();
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
  const auto* pixels = static_cast<const uint8_t*>(bits);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      // Rows of 32-bit pixels need no padding, so a row is exactly width * 4 bytes. The bitmap
      // holds blue, green, red, and PNG wants red first.
      const uint8_t* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
      raw.push_back(static_cast<char>(p[2]));
      raw.push_back(static_cast<char>(p[1]));
      raw.push_back(static_cast<char>(p[0]));
    }
  }
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", std::string());
  const std::string path = ArtefactsDirectory() + name + ".png";
  WriteFileBytes(path, png);
  return path;
}

std::string SaveScreenshot(const std::string& name) {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return SaveScreenshot(name, screen);
}

std::string SaveWindowScreenshot(const std::string& name, HWND window, int margin) {
  RECT area;
  GetWindowRect(window, &area);
  InflateRect(&area, margin, margin);
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Cuts off what lies outside the screen: a window at left -10 with a margin of 5 starts at -15
  // and is saved from 0.
  IntersectRect(&area, &area, &screen);
  return SaveScreenshot(name, area);
}
