// Windows bitmaps: reading BMP files into DIB sections, device rasters, writing BMP files.

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "base/Exceptions.h"
#include "formats/BmpFormat.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/BitmapInfo.h"
#include "win/system/Files.h"

namespace {
// The pixels of a saved bitmap are fetched and written this many bytes at a time, so
// writing never holds a second copy of the raster.
constexpr size_t kWriteBandBytes = 2u << 20;
// Drawing at the picture's own size goes this many bytes of 32-bit pixels at a time.
constexpr size_t kDrawBandBytes = 2u << 20;

// Takes a bitmap out of a DC for a scope and puts it back: GDI reads a bitmap's bits only
// while no DC holds it.
class TDeselectScope {
public:
  TDeselectScope(HDC dc, HGDIOBJ bitmap, HGDIOBJ placeholder) : FDc(dc), FBitmap(bitmap) {
    if (FDc) SelectObject(FDc, placeholder);
  }
  ~TDeselectScope() {
    if (FDc) SelectObject(FDc, FBitmap);
  }
  TDeselectScope(const TDeselectScope&) = delete;
  TDeselectScope& operator=(const TDeselectScope&) = delete;

private:
  HDC FDc;
  HGDIOBJ FBitmap;
};
}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() { ReleaseCanvas(); }

void TBitmap::ReleaseCanvas() {
  if (FCanvasDc) {
    SelectObject(FCanvasDc.Get(), FCanvasOldBitmap);
    FCanvasDc.Reset();
  }
  FCanvasOldBitmap = nullptr;
  FCanvas.SetHandle(nullptr);
}

void TBitmap::Adopt(UniqueHBitmap bitmap, int width, int height, bool topDown) {
  ReleaseCanvas();
  FHandle = std::move(bitmap);
  FWidth = FHandle ? width : 0;
  FHeight = FHandle ? height : 0;
  FOwnWidth = FOwnHeight = 0;
  FBits = nullptr;
  FStride = 0;
  DIBSECTION section{};
  if (FHandle && GetObjectA(FHandle.Get(), sizeof(section), &section) == sizeof(section) && section.dsBm.bmBits) {
    const ptrdiff_t rowSize = section.dsBm.bmWidthBytes;
    auto* bits = static_cast<uint8_t*>(section.dsBm.bmBits);
    FBits = topDown ? bits : bits + rowSize * (FHeight - 1);
    FStride = topDown ? rowSize : -rowSize;
  }
}

void TBitmap::Clear() {
  Adopt(UniqueHBitmap(), 0, 0);
  Changed();
}

void TBitmap::LoadFromFile(const TFilePath& fileName) {
  UniqueFile file = OpenFileForReading(fileName);
  const uint64_t fileSize = FileSizeOf(file.Get());
  // A file with no bytes has no pixels: no picture, rather than an empty one that would blank
  // the desktop. The header check refuses it.
  TBitmapInfo dib;
  const TBmpInfo info = ReadBmpHeaders(file.Get(), fileSize, dib);

  void* bits = nullptr;
  UniqueHBitmap bitmap = NewDibSection(dib.Get(), &bits);
  SeekTo(file.Get(), info.PixelOffset);
  if (info.Compression == bcRle8 || info.Compression == bcRle4) {
    // Run-length data goes through GDI, which unpacks it into the DIB section.
    std::vector<uint8_t> packed(info.PixelSize);
    ReadExactly(file.Get(), packed.data(), packed.size());
    TBitmapInfo source = dib;
    source.Header.biCompression = info.Compression == bcRle8 ? BI_RLE8 : BI_RLE4;
    source.Header.biSizeImage = info.PixelSize;
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!SetDIBits(dc.Get(), bitmap.Get(), 0, static_cast<UINT>(info.Height), packed.data(), source.Get(),
                   DIB_RGB_COLORS))
      InvalidBitmap();
  } else {
    // Uncompressed rows are stored as the DIB section keeps them: read them straight in.
    ReadExactly(file.Get(), bits, info.PixelSize);
  }
  Adopt(std::move(bitmap), info.Width, info.Height, info.TopDown);
  Changed();
}

void TBitmap::LoadReducedFromFile(const TFilePath& fileName, int width, int height) {
  UniqueFile file = OpenFileForReading(fileName);
  TBitmapInfo dib;
  const TBmpInfo info = ReadBmpHeaders(file.Get(), FileSizeOf(file.Get()), dib);
  const uint32_t ownWidth = static_cast<uint32_t>(info.Width), ownHeight = static_cast<uint32_t>(info.Height);
  const uint64_t boxWidth = static_cast<uint64_t>(std::max(width, 1)),
                 boxHeight = static_cast<uint64_t>(std::max(height, 1));
  if (info.Compression == bcRle8 || info.Compression == bcRle4 || (ownWidth <= boxWidth && ownHeight <= boxHeight)) {
    file.Reset();
    LoadFromFile(fileName);
    return;
  }
  // The sampling is the picture fitted into the box with its proportions kept, rounded up: the
  // pixels the box shows, each row read once.
  const auto ceilingOf = [](uint64_t dividend, uint64_t divisor) { return (dividend + divisor - 1) / divisor; };
  const bool wider = ownWidth * boxHeight > ownHeight * boxWidth;
  const uint64_t fittedWidth = wider ? boxWidth : ceilingOf(ownWidth * boxHeight, ownHeight);
  const uint64_t fittedHeight = wider ? ceilingOf(ownHeight * boxWidth, ownWidth) : boxHeight;
  const uint32_t sampledWidth = static_cast<uint32_t>(std::clamp<uint64_t>(fittedWidth, 1, ownWidth));
  const uint32_t sampledHeight = static_cast<uint32_t>(std::clamp<uint64_t>(fittedHeight, 1, ownHeight));
  dib.Header.biWidth = static_cast<LONG>(sampledWidth);
  dib.Header.biHeight = info.TopDown ? -static_cast<LONG>(sampledHeight) : static_cast<LONG>(sampledHeight);
  void* bits = nullptr;
  UniqueHBitmap bitmap = NewDibSection(dib.Get(), &bits);

  const std::vector<uint32_t> columns = BmpSamplePositions(ownWidth, sampledWidth);
  const std::vector<uint32_t> rows = BmpSamplePositions(ownHeight, sampledHeight);
  const uint64_t storedRowSize = BmpRowSize(ownWidth, info.BitsPerPixel);
  const size_t sampledRowSize = static_cast<size_t>(BmpRowSize(sampledWidth, info.BitsPerPixel));
  std::vector<uint8_t> stored(static_cast<size_t>(storedRowSize));
  for (uint32_t row = 0; row < sampledHeight; ++row) {
    // Rows in the file and in the DIB's memory: top first in a top-down one, else bottom first.
    const uint64_t fileRow = info.TopDown ? rows[row] : ownHeight - 1 - rows[row];
    const size_t memoryRow = info.TopDown ? row : sampledHeight - 1 - row;
    SeekTo(file.Get(), info.PixelOffset + fileRow * storedRowSize);
    ReadExactly(file.Get(), stored.data(), stored.size());
    PickBmpPixels(stored.data(), info.BitsPerPixel, columns, static_cast<uint8_t*>(bits) + memoryRow * sampledRowSize);
  }
  Adopt(std::move(bitmap), static_cast<int>(sampledWidth), static_cast<int>(sampledHeight), info.TopDown);
  FOwnWidth = info.Width;
  FOwnHeight = info.Height;
  Changed();
}

void TBitmap::SetDeviceSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Clear();
    return;
  }
  UniqueWindowDc screen(nullptr);
  UniqueHBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  if (!bitmap) throw EOutOfResources("Out of system resources");
  Adopt(std::move(bitmap), width, height);
  // With a white brush rather than WHITENESS, which would set the unused fourth byte of
  // 32-bit pixels too.
  Canvas().FillRect(RECT{0, 0, width, height}, RGB(255, 255, 255));
  Changed();
}

void TBitmap::SetDibSize(int width, int height, int bitsPerPixel) {
  if (width <= 0 || height <= 0) {
    Clear();
    return;
  }
  if (bitsPerPixel != 24 && bitsPerPixel != 32) throw EInvalidGraphic("Invalid pixel format");
  TBitmapInfo dib;
  dib.Header.biSize = sizeof(BITMAPINFOHEADER);
  dib.Header.biWidth = width;
  dib.Header.biHeight = -height;
  dib.Header.biPlanes = 1;
  dib.Header.biBitCount = static_cast<WORD>(bitsPerPixel);
  void* bits = nullptr;
  UniqueHBitmap bitmap = NewDibSection(dib.Get(), &bits);
  Adopt(std::move(bitmap), width, height, true);
  Changed();
}

uint8_t* TBitmap::ScanLine(int row) const {
  if (!FBits || row < 0 || row >= FHeight) throw ERangeError("Scan line index out of range");
  return FBits + FStride * row;
}

int TBitmap::BitsPerPixel() const {
  BITMAP info{};
  if (!FHandle || !GetObjectA(FHandle.Get(), sizeof(info), &info)) return 0;
  return info.bmBitsPixel * info.bmPlanes;
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvasDc) {
    FCanvasDc.Reset(CreateCompatibleDC(nullptr));
    if (!FCanvasDc) throw EOutOfResources("Out of system resources");
    if (FHandle) FCanvasOldBitmap = SelectObject(FCanvasDc.Get(), FHandle.Get());
    FCanvas.SetHandle(FCanvasDc.Get());
  }
  return FCanvas;
}

void TBitmap::Draw(TCanvas& canvas, const RECT& rect) {
  if (Empty()) return;
  HDC target = canvas.Handle();
  HDC source = Canvas().Handle();
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width == FWidth && height == FHeight) {
    // In bands of rows: where the two formats differ, GDI converts through a buffer of the
    // size of the blit, and a band's buffer is much smaller than a whole picture's.
    const int bandRows = std::max(1, static_cast<int>(kDrawBandBytes / (static_cast<size_t>(FWidth) * 4)));
    for (int row = 0; row < height; row += bandRows)
      BitBlt(target, rect.left, rect.top + row, width, std::min(bandRows, height - row), source, 0, row, SRCCOPY);
    return;
  }
  // A picture made smaller (the preview) averages its pixels rather than drop them; one made
  // larger repeats them.
  const bool smaller = width < FWidth || height < FHeight;
  const int oldMode = SetStretchBltMode(target, smaller ? HALFTONE : COLORONCOLOR);
  POINT oldOrigin{};
  SetBrushOrgEx(target, 0, 0, &oldOrigin);
  StretchBlt(target, rect.left, rect.top, width, height, source, 0, 0, FWidth, FHeight, SRCCOPY);
  SetBrushOrgEx(target, oldOrigin.x, oldOrigin.y, nullptr);
  SetStretchBltMode(target, oldMode);
}

void TBitmap::SaveToFile(const TFilePath& fileName) {
  // Written beside the file it replaces: a save that fails half-way leaves the old file whole.
  TReplacingFile file(fileName);
  if (Empty()) return file.Commit();
  const int depth = BmpDepthOfRaster(BitsPerPixel());
  const std::optional<TBmpLayout> layout =
      MakeBmpLayout(static_cast<uint32_t>(FWidth), static_cast<uint32_t>(FHeight), static_cast<uint32_t>(depth));
  if (!layout) throw EStreamError("Stream write error");

  TDeselectScope deselect(FCanvasDc.Get(), FHandle.Get(), FCanvasOldBitmap);
  UniqueWindowDc screen(nullptr);
  TBitmapInfo request;
  request.Header.biSize = sizeof(BITMAPINFOHEADER);
  request.Header.biWidth = FWidth;
  request.Header.biHeight = FHeight;  // bottom row first, as the file stores them
  request.Header.biPlanes = 1;
  request.Header.biBitCount = static_cast<WORD>(depth);
  request.Header.biCompression = BI_RGB;

  const uint32_t bandRows =
      std::clamp<uint32_t>(static_cast<uint32_t>(kWriteBandBytes / layout->RowSize), 1, layout->Height);
  std::vector<uint8_t> band(static_cast<size_t>(bandRows) * layout->RowSize);
  auto fetch = [&](uint32_t firstRow, uint32_t rows) {
    if (GetDIBits(screen.Get(), FHandle.Get(), firstRow, rows, band.data(), request.Get(), DIB_RGB_COLORS) !=
        static_cast<int>(rows))
      throw EOutOfResources("Out of system resources");
  };

  // The first band also brings the colour table, which goes before the pixels.
  fetch(0, bandRows);
  const auto headers = BmpHeaders(*layout);
  file.Write(headers.data(), headers.size());
  file.Write(request.Colors, layout->ColorTableEntries * sizeof(RGBQUAD));
  file.Write(band.data(), static_cast<size_t>(bandRows) * layout->RowSize);
  for (uint32_t row = bandRows; row < layout->Height; row += bandRows) {
    const uint32_t rows = std::min(bandRows, layout->Height - row);
    fetch(row, rows);
    file.Write(band.data(), static_cast<size_t>(rows) * layout->RowSize);
  }
  file.Commit();
}

int BmpDepthOfRaster(int bitsPerPixel) {
  return bitsPerPixel > 0 && BmpDepthSupported(static_cast<uint32_t>(bitsPerPixel)) ? bitsPerPixel : 32;
}
