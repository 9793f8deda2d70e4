/*
 * Copies screen or window pixels into a 32-bit DIB section and hands them on as plain numbers, for
 * comparing or for saving. ScreenPixels and PaintedPixels differ in the device context they read,
 * and ScreenShowsPaint holds one against the other once no paint is pending. SaveScreenPng builds
 * the whole PNG in memory from the same pixels, with its own checksums and an uncompressed zlib
 * stream, and then writes it in one go.
 */
#include "support/ScreenCapture.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "support/DibInfo.h"
#include "win/system/Handles.h"

namespace {

// The pixels of an area of a device context, row by row from the top, as 0x00RRGGBB.
std::vector<std::uint32_t> PixelsOf(HDC source, int left, int top, int width, int height) {
  std::vector<std::uint32_t> pixels;
  // An area without width or height gives an empty vector, as a failed bitmap does, so callers can
  // test for empty.
  if (width <= 0 || height <= 0) return pixels;
  UniqueMemoryDc memory(CreateCompatibleDC(source));
  void* bits = nullptr;
  UniqueHBitmap bitmap = NewTopDownDib32(width, height, &bits, source);
  if (!bitmap || !bits) return pixels;
  {
    TSelectObjectScope select(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, source, left, top, SRCCOPY);
    // GDI may hold drawing calls back in a batch. The copy has to be finished before the bits are
    // read directly, or they could still be the old ones.
    GdiFlush();
  }
  const auto* first = static_cast<const std::uint32_t*>(bits);
  pixels.assign(first, first + static_cast<size_t>(width) * static_cast<size_t>(height));
  // The fourth byte carries no colour and may differ between two copies of the same picture, so it
  // is cleared before pixels are compared.
  for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFFu;
  return pixels;
}

}  // namespace

UniqueHBitmap NewTopDownDib32(int width, int height, void** bits, HDC dc) {
  const BITMAPINFO info = TopDownDibInfo(width, height, 32);
  return UniqueHBitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

std::vector<std::uint32_t> ScreenPixels(const RECT& area) {
  UniqueWindowDc screen(nullptr);
  return PixelsOf(screen.Get(), area.left, area.top, area.right - area.left, area.bottom - area.top);
}

std::vector<std::uint32_t> PaintedPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  UniqueWindowDc dc(window);
  return PixelsOf(dc.Get(), 0, 0, client.right, client.bottom);
}

namespace {

BOOL CALLBACK NoteUnpainted(HWND child, LPARAM param) {
  if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(param) = true;
  return TRUE;
}

}  // namespace

bool ScreenShowsPaint(HWND window) {
  // With no rectangle and no erasing, this just asks whether an update region is waiting; it
  // neither paints nor validates anything.
  bool pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
  EnumChildWindows(window, NoteUnpainted, reinterpret_cast<LPARAM>(&pending));
  if (pending) return false;
  RECT client{};
  GetClientRect(window, &client);
  // The rectangle is passed as its two corner points, which moves it from client to screen
  // coordinates.
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return ScreenPixels(client) == PaintedPixels(window);
}

namespace {

std::uint32_t Crc32(const std::string& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // The usual bit-reversed CRC-32 polynomial, which PNG uses: eight shift steps for each
      // possible byte, worked out once on the first call.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data alone, while the checksum covers the four type letters and the
  // data.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutBigEndian(out, Crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks: no compressor needed.
std::string StoredZlib(const std::string& data) {
  std::string out("\x78\x01", 2);
  // The two running sums of Adler-32, taken over the uncompressed bytes. For the single byte 97
  // both end at 98, and the stream closes with 00 62 00 62.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  size_t offset = 0;
  // A stored block has a 16-bit length, so longer data is split: 140000 bytes become blocks of
  // 65535, 65535 and 8930. The test at the end lets empty data still give the one final block that
  // a stream needs.
  do {
    const size_t length = std::min<size_t>(65535, data.size() - offset);
    const bool last = offset + length == data.size();
    // The block's head is the final-block flag, the length low byte first, then the length's
    // complement in the same order.
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(data, offset, length);
    offset += length;
  } while (offset < data.size());
  PutBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

void SaveScreenPng(const std::string& path, const RECT* area) {
  RECT whole{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT r = area ? *area : whole;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  const std::vector<std::uint32_t> pixels = ScreenPixels(r);
  if (pixels.empty()) return;
  std::string raw;
  // Each row takes one filter byte and three bytes a pixel, so a 2 x 2 picture needs 14 bytes.
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
      raw += static_cast<char>((pixel >> 16) & 0xFF);
      raw += static_cast<char>((pixel >> 8) & 0xFF);
      raw += static_cast<char>(pixel & 0xFF);
    }
  }
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", "");
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(png.data(), static_cast<std::streamsize>(png.size()));
}
