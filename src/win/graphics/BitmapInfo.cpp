/*
 * Turns the headers of a BMP file into a GDI bitmap header, then a header into pixel memory.
 * ReadBmpHeaders comes first, since the TBitmapInfo it fills is what NewDibSection is given.
 */
#include "win/graphics/BitmapInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "base/Exceptions.h"
#include "win/system/Files.h"

[[noreturn]] void InvalidBitmap() { throw EInvalidImage("Bitmap image is not valid"); }

UniqueHBitmap NewDibSection(const BITMAPINFO* info, void** bits) {
  // The system allocates the pixel memory and frees it with the bitmap, so `bits` must not be used
  // after the returned handle is gone.
  UniqueHBitmap bitmap(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, bits, nullptr, 0));
  if (!bitmap || !*bits) throw EOutOfResources("Out of system resources");
  return bitmap;
}

namespace {
// The colour table of a file, as RGBQUADs (the core header stores three bytes an entry).
void CopyColorTable(const uint8_t* head, const TBmpInfo& info, TBitmapInfo& target) {
  for (uint32_t i = 0; i < info.ColorCount; ++i) {
    const uint8_t* entry = head + info.ColorOffset + i * info.ColorEntrySize;
    target.Colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
  }
}
}  // namespace

TBmpInfo ReadBmpHeaders(HANDLE file, uint64_t fileSize, TBitmapInfo& dib) {
  std::array<uint8_t, kBmpHeadersMaxSize> head{};
  const size_t headSize = static_cast<size_t>(std::min<uint64_t>(fileSize, head.size()));
  ReadExactly(file, head.data(), headSize);
  const std::optional<TBmpInfo> info = ParseBmpHeaders(head.data(), headSize, fileSize);
  if (!info) InvalidBitmap();

  dib.Header.biSize = sizeof(BITMAPINFOHEADER);
  dib.Header.biWidth = info->Width;
  // GDI reads a negative height as top row first: 480 top-down rows become -480.
  dib.Header.biHeight = info->TopDown ? -info->Height : info->Height;
  dib.Header.biPlanes = 1;
  dib.Header.biBitCount = static_cast<WORD>(info->BitsPerPixel);
  dib.Header.biClrUsed = info->ColorCount;
  CopyColorTable(head.data(), *info, dib);
  // Other files, run-length ones included, keep the zero BI_RGB, because a DIB section cannot hold
  // compressed data.
  if (info->Compression == bcBitFields) {
    dib.Header.biCompression = BI_BITFIELDS;
    std::memcpy(dib.Colors, info->Masks.data(), sizeof(info->Masks));
  }
  return *info;
}
