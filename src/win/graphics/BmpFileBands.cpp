// A BMP file read a band of rows at a time: uncompressed rows straight from the file into a
// DIB section of a band's height, run-length data unpacked whole.

#include "win/graphics/BmpFileBands.h"

#include <vector>

#include "formats/BmpFormat.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/BitmapInfo.h"
#include "win/system/Files.h"

struct TBmpFileBands::TState {
  UniqueFile File;
  TBmpInfo Info;
  TBitmapInfo Dib;
  // Uncompressed rows: a DIB section of a band's height, filled from the file band by band.
  TBitmap Band;
  int BandRows = 0;
  uint8_t* BandBits = nullptr;
  // Run-length data: the whole picture.
  TBitmap Whole;
  // Rows as the file stores them, to be widened.
  std::vector<uint8_t> Stored;
};

TBmpFileBands::TBmpFileBands(const TFilePath& fileName) : FState(std::make_unique<TState>()) {
  FState->File = OpenFileForReading(fileName);
  const uint64_t fileSize = FileSizeOf(FState->File.Get());
  FState->Info = ReadBmpHeaders(FState->File.Get(), fileSize, FState->Dib);
  FWidth = FState->Info.Width;
  FHeight = FState->Info.Height;
  if (FState->Info.Compression == bcRle8 || FState->Info.Compression == bcRle4) {
    FState->File.Reset();
    FState->Whole.LoadFromFile(fileName);
  }
}

TBmpFileBands::~TBmpFileBands() = default;

TBmpFileBands::TSource TBmpFileBands::Band(int firstRow, int rows) {
  TState& state = *FState;
  if (!state.Whole.Empty()) return {state.Whole.Canvas().Handle(), firstRow};
  const TBmpInfo& info = state.Info;
  if (rows > state.BandRows) {
    TBitmapInfo dib = state.Dib;
    dib.Header.biHeight = info.TopDown ? -rows : rows;
    void* bits = nullptr;
    UniqueHBitmap bitmap = NewDibSection(dib.Get(), &bits);
    state.Band.Adopt(std::move(bitmap), FWidth, rows, info.TopDown);
    state.BandRows = rows;
    state.BandBits = static_cast<uint8_t*>(bits);
  }
  // The band's rows lie together in the file: from the top row down in a top-down file, from
  // the bottom row up in the others. Either way they go to the start of the DIB's memory,
  // which is its top in a top-down DIB and its bottom in the others.
  const uint64_t rowSize = BmpRowSize(static_cast<uint32_t>(FWidth), info.BitsPerPixel);
  const uint64_t firstStored = info.TopDown ? firstRow : FHeight - firstRow - rows;
  GdiFlush();  // the band's last copy is done before its memory is overwritten
  SeekTo(state.File.Get(), info.PixelOffset + firstStored * rowSize);
  ReadExactly(state.File.Get(), state.BandBits, static_cast<size_t>(rowSize * rows));
  return {state.Band.Canvas().Handle(), info.TopDown ? 0 : state.BandRows - rows};
}

bool TBmpFileBands::WidensTo32() const { return FState->Whole.Empty() && BmpWidensTo32(FState->Info); }

void TBmpFileBands::ReadRows32(int firstRow, int rows, uint8_t* target) {
  TState& state = *FState;
  const TBmpInfo& info = state.Info;
  // The band's rows lie together in the file, as in Band.
  const size_t rowSize = static_cast<size_t>(BmpRowSize(static_cast<uint32_t>(FWidth), info.BitsPerPixel));
  const uint64_t firstStored = info.TopDown ? firstRow : FHeight - firstRow - rows;
  state.Stored.resize(rowSize * static_cast<size_t>(rows));
  SeekTo(state.File.Get(), info.PixelOffset + firstStored * rowSize);
  ReadExactly(state.File.Get(), state.Stored.data(), state.Stored.size());
  const size_t targetRowSize = static_cast<size_t>(FWidth) * 4;
  for (int row = 0; row < rows; ++row) {
    // The target holds the bottom row first; a top-down file stores the top row first.
    const int stored = info.TopDown ? rows - 1 - row : row;
    WidenBmpRowTo32(state.Stored.data() + rowSize * static_cast<size_t>(stored), static_cast<uint32_t>(FWidth),
                    info.BitsPerPixel, reinterpret_cast<const uint8_t(*)[4]>(state.Dib.Colors),
                    target + targetRowSize * static_cast<size_t>(row));
  }
}
