#include "wallpaper/WorkBitmap.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "base/Exceptions.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/BmpBandWriter.h"
#include "win/graphics/BmpFileBands.h"
#include "win/graphics/JpegImage.h"

namespace {
// Each band of rows holds about this many bytes of the work bitmap.
constexpr size_t kBandBytes = 2u << 20;

// The depth of a raster of the display, which the work bitmap is written at.
int DisplayRasterDepth() {
  UniqueWindowDc screen(nullptr);
  UniqueHBitmap probe(CreateCompatibleBitmap(screen.Get(), 1, 1));
  BITMAP info{};
  if (!probe || !GetObjectA(probe.Get(), sizeof(info), &info)) throw EOutOfResources("Out of system resources");
  return BmpDepthOfRaster(info.bmBitsPixel * info.bmPlanes);
}

TBmpLayout WorkBitmapLayout(int width, int height) {
  const std::optional<TBmpLayout> layout = MakeBmpLayout(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                                         static_cast<uint32_t>(DisplayRasterDepth()));
  if (!layout) throw EOutOfResources("Out of system resources");
  return *layout;
}

// A band of a white raster of the display, that rows of a picture are copied onto and then
// read back at the work bitmap's depth: the same conversions, pixel by pixel, as a whole
// raster of the display.
class TDisplayBand {
public:
  TDisplayBand(const TBmpLayout& layout, uint32_t rows) : FLayout(layout), FRows(rows) {
    UniqueWindowDc screen(nullptr);
    FRaster.Reset(CreateCompatibleBitmap(screen.Get(), static_cast<int>(layout.Width), static_cast<int>(rows)));
    FDc.Reset(CreateCompatibleDC(nullptr));
    if (!FRaster || !FDc) throw EOutOfResources("Out of system resources");
    FStored.resize(static_cast<size_t>(rows) * layout.RowSize);
    FRequest.Header.biSize = sizeof(BITMAPINFOHEADER);
    FRequest.Header.biWidth = static_cast<LONG>(layout.Width);
    FRequest.Header.biHeight = static_cast<LONG>(rows);  // bottom row first, as the file stores them
    FRequest.Header.biPlanes = 1;
    FRequest.Header.biBitCount = static_cast<WORD>(layout.BitsPerPixel);
    FRequest.Header.biCompression = BI_RGB;
  }

  // The band's raster, white, with its top `rows` rows to be drawn on from the top.
  HDC Begin(uint32_t rows) {
    FPlaceholder = SelectObject(FDc.Get(), FRaster.Get());
    TCanvas(FDc.Get()).FillRect(RECT{0, 0, static_cast<LONG>(FLayout.Width), static_cast<LONG>(rows)},
                                RGB(255, 255, 255));
    return FDc.Get();
  }

  // Those rows at the work bitmap's depth, bottom row first; the colour table comes with them.
  const uint8_t* Finish(uint32_t rows) {
    // GDI reads a bitmap's bits only while no DC holds it.
    SelectObject(FDc.Get(), FPlaceholder);
    if (GetDIBits(FDc.Get(), FRaster.Get(), FRows - rows, rows, FStored.data(), Request(), DIB_RGB_COLORS) !=
        static_cast<int>(rows))
      throw EOutOfResources("Out of system resources");
    return FStored.data();
  }

  const RGBQUAD* Colors() const { return FRequest.Colors; }

private:
  BITMAPINFO* Request() { return reinterpret_cast<BITMAPINFO*>(&FRequest); }

  struct {
    BITMAPINFOHEADER Header{};
    RGBQUAD Colors[256]{};
  } FRequest;
  TBmpLayout FLayout;
  uint32_t FRows;
  UniqueHBitmap FRaster;
  UniqueMemoryDc FDc;
  HGDIOBJ FPlaceholder = nullptr;
  std::vector<uint8_t> FStored;
};

// Rows [first, first + rows) of the picture through the display band into the file:
// draw(dc) copies them onto the DC from its top. The colour table comes with the first band.
template <typename Draw>
void WriteBandThroughDisplay(TBmpBandWriter& file, const TBmpLayout& layout, TDisplayBand& display, uint32_t first,
                             uint32_t rows, Draw&& draw) {
  draw(display.Begin(rows));
  file.WriteRows(first, rows, display.Finish(rows));
  if (first == 0 && layout.ColorTableEntries) file.WriteColorTable(display.Colors());
}
}  // namespace

// The readers let go of the picture file before the new work bitmap takes the old one's place:
// the picture may be the work bitmap itself.

void RenderBitmapFile(const TFilePath& picture, const TFilePath& workBitmap) {
  auto reader = std::make_unique<TBmpFileBands>(picture);
  TBmpFileBands& bitmap = *reader;
  const TBmpLayout layout = WorkBitmapLayout(bitmap.Width(), bitmap.Height());
  TBmpBandWriter file(workBitmap, layout);
  const uint32_t bandRows = BmpBandRows(layout, kBandBytes);
  if (layout.BitsPerPixel == 32 && bitmap.WidensTo32()) {
    // The pixels become the display's by widening alone: each band goes straight to the file.
    // The bands go from the bottom of the picture up, in the order both files store the rows,
    // so that both are read and written front to back.
    std::vector<uint8_t> band(static_cast<size_t>(bandRows) * layout.RowSize);
    for (uint32_t end = layout.Height; end > 0;) {
      const uint32_t rows = std::min(bandRows, end);
      const uint32_t first = end - rows;
      bitmap.ReadRows32(static_cast<int>(first), static_cast<int>(rows), band.data());
      file.WriteRows(first, rows, band.data());
      end = first;
    }
    reader.reset();
    file.Commit();
    return;
  }
  TDisplayBand display(layout, bandRows);
  for (uint32_t first = 0; first < layout.Height; first += bandRows) {
    const uint32_t rows = std::min(bandRows, layout.Height - first);
    const TBmpFileBands::TSource source = bitmap.Band(static_cast<int>(first), static_cast<int>(rows));
    WriteBandThroughDisplay(file, layout, display, first, rows, [&](HDC dc) {
      BitBlt(dc, 0, 0, bitmap.Width(), static_cast<int>(rows), source.Dc, 0, source.Top, SRCCOPY);
    });
  }
  reader.reset();
  file.Commit();
}

void RenderJpegFile(const TFilePath& picture, const TFilePath& workBitmap) {
  auto decoder = std::make_unique<TJpegFileDecoder>(picture);
  TJpegFileDecoder& jpeg = *decoder;
  const TBmpLayout layout = WorkBitmapLayout(jpeg.Width(), jpeg.Height());
  TBmpBandWriter file(workBitmap, layout);
  const uint32_t bandRows = BmpBandRows(layout, kBandBytes);
  const int decodedDepth = JpegDecodedBitsPerPixel();
  if (decodedDepth == 32 && layout.BitsPerPixel == 32) {
    // Decoded pixels are already the work bitmap's: each row goes straight to its place in
    // the band, which holds them bottom row first, as the file does.
    std::vector<uint8_t> band(static_cast<size_t>(bandRows) * layout.RowSize);
    const auto bandStart = [&](int row) { return static_cast<uint32_t>(row) / bandRows * bandRows; };
    jpeg.Decode(
        32, static_cast<int>(bandRows),
        [&](int row) {
          const uint32_t first = bandStart(row);
          const uint32_t rows = std::min(bandRows, layout.Height - first);
          return band.data() + static_cast<size_t>(first + rows - 1 - static_cast<uint32_t>(row)) * layout.RowSize;
        },
        [&](int firstRow, int rows) {
          file.WriteRows(static_cast<uint32_t>(firstRow), static_cast<uint32_t>(rows), band.data());
        });
  } else {
    // Otherwise each band goes through the display, as it would be drawn on a raster of it.
    TBitmap decoded;
    decoded.SetDibSize(jpeg.Width(), static_cast<int>(bandRows), decodedDepth);
    TDisplayBand display(layout, bandRows);
    jpeg.Decode(
        decodedDepth, static_cast<int>(bandRows),
        [&](int row) { return decoded.ScanLine(row % static_cast<int>(bandRows)); },
        [&](int firstRow, int rows) {
          GdiFlush();
          WriteBandThroughDisplay(file, layout, display, static_cast<uint32_t>(firstRow), static_cast<uint32_t>(rows),
                                  [&](HDC dc) {
                                    BitBlt(dc, 0, 0, jpeg.Width(), rows, decoded.Canvas().Handle(), 0, 0, SRCCOPY);
                                    GdiFlush();  // the next rows overwrite the decoded band
                                  });
        });
  }
  decoder.reset();
  file.Commit();
}
