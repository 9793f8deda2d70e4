// JPEG pictures and the JPEG file decoder, over the one JPEG reader of formats/JpegReader.h:
// a buffer held whole for a picture that is kept, the file read as it decodes for the preview
// and the render.

#include "win/graphics/JpegImage.h"

#include <algorithm>
#include <functional>

#include "base/Exceptions.h"
#include "formats/JpegReader.h"
#include "win/system/Files.h"

namespace {
// The file's bytes as the decoding goes, a buffer at a time.
class TJpegFileSource : public TJpegStreamSource {
public:
  explicit TJpegFileSource(const TFilePath& fileName)
      : TJpegStreamSource([this](uint8_t* buffer, size_t size) { return Read(buffer, size); }),
        FFile(OpenFileForReading(fileName)) {}

private:
  size_t Read(uint8_t* buffer, size_t size) {
    DWORD got = 0;
    if (!ReadFile(FFile.Get(), buffer, static_cast<DWORD>(size), &got, nullptr))
      throw EStreamError("Stream read error");
    return got;
  }

  UniqueFile FFile;
};

// Decodes into `band`, a DIB of 24 or 32 bits per pixel made here, `bandHeight` rows high (or
// the whole picture's height, if less). Each time the band is full, and at the end,
// flush(firstRow, rows) hands it on.
void DecodeIntoBand(TJpegReader& reader, TBitmap& band, int bitsPerPixel, int bandHeight,
                    const std::function<void(int firstRow, int rows)>& flush) {
  const int bandRows = std::min(bandHeight, reader.Height());
  band.SetDibSize(reader.Width(), bandRows, bitsPerPixel);
  // Bands start at multiples of bandRows, so a row's place in the band is its remainder.
  reader.Decode(
      bitsPerPixel / 8, bandRows, [&](int row) { return band.ScanLine(row % bandRows); },
      [&](int firstRow, int rows) {
        GdiFlush();
        flush(firstRow, rows);
      });
}
}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromFile(const TFilePath& fileName) {
  std::vector<uint8_t> data = ReadWholeFile(fileName);
  const TJpegReader header(data.data(), data.size());
  FData = std::move(data);
  FWidth = header.Width();
  FHeight = header.Height();
  FBitmap.reset();
  FDecodeFailed = false;
  Changed();
}

namespace {
// libjpeg's own memory for a reduced decoding. A progressive picture keeps the coefficients of
// its whole size whatever the scale (about 3 bytes a pixel): 12000 x 12000 needs some 420 MB,
// 20000 x 20000 more than a 32-bit program can hope to get at once, and is refused.
constexpr size_t kReducedDecodeMemory = 512u << 20;
}  // namespace

void TJPEGImage::LoadReducedFromFile(const TFilePath& fileName, int width, int height) {
  int ownWidth = 0, ownHeight = 0;
  auto bitmap = std::make_unique<TBitmap>();
  {
    TJpegFileSource file(fileName);
    TJpegReader reader(file);
    ownWidth = reader.Width();
    ownHeight = reader.Height();
    reader.LimitMemory(kReducedDecodeMemory);
    const TReducedPicture reduced = DecodeToCover(reader, width, height);
    bitmap->SetDibSize(reduced.Width, reduced.Height, 24);
    const size_t rowBytes = static_cast<size_t>(reduced.Width) * 3;
    for (int row = 0; row < reduced.Height; ++row)
      std::copy_n(reduced.Pixels.data() + rowBytes * row, rowBytes, bitmap->ScanLine(row));
  }
  FData.clear();
  FData.shrink_to_fit();
  FWidth = ownWidth;
  FHeight = ownHeight;
  FBitmap = std::move(bitmap);
  FDecodeFailed = false;
  Changed();
}

// On a display of 32 bits per pixel pictures are decoded in that format, so that drawing them
// on a raster of the display is a straight copy.
int JpegDecodedBitsPerPixel() {
  UniqueWindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), BITSPIXEL) == 32 ? 32 : 24;
}

namespace {
// Decoding straight onto a canvas goes this many bytes of 32-bit pixels at a time.
constexpr size_t kStreamBandBytes = 2u << 20;
}  // namespace

void TJPEGImage::DIBNeeded() {
  if (FBitmap || FData.empty()) return;
  auto bitmap = std::make_unique<TBitmap>();
  TJpegReader reader(FData.data(), FData.size());
  DecodeIntoBand(reader, *bitmap, JpegDecodedBitsPerPixel(), FHeight, [](int, int) {});
  FBitmap = std::move(bitmap);
}

TBitmap& TJPEGImage::Bitmap() {
  DIBNeeded();
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  return *FBitmap;
}

void TJPEGImage::DecodeOnto(TCanvas& canvas, int x, int y) {
  if (FBitmap) {
    canvas.Draw(x, y, *FBitmap);
    return;
  }
  if (FData.empty()) return;
  TBitmap band;
  const int bandRows = std::max(16, static_cast<int>(kStreamBandBytes / (static_cast<size_t>(FWidth) * 4)));
  TJpegReader reader(FData.data(), FData.size());
  DecodeIntoBand(reader, band, JpegDecodedBitsPerPixel(), bandRows, [&](int firstRow, int rows) {
    BitBlt(canvas.Handle(), x, y + firstRow, FWidth, rows, band.Canvas().Handle(), 0, 0, SRCCOPY);
    GdiFlush();  // the next rows overwrite the band
  });
}

void TJPEGImage::Draw(TCanvas& canvas, const RECT& rect) {
  if (FDecodeFailed || Empty()) return;
  try {
    DIBNeeded();
  } catch (...) {
    FDecodeFailed = true;
    throw;
  }
  FBitmap->Draw(canvas, rect);
}

struct TJpegFileDecoder::TState {
  TJpegFileSource File;
  TJpegReader Reader;

  explicit TState(const TFilePath& fileName) : File(fileName), Reader(File) {}
};

TJpegFileDecoder::TJpegFileDecoder(const TFilePath& fileName) : FState(std::make_unique<TState>(fileName)) {}

TJpegFileDecoder::~TJpegFileDecoder() = default;

int TJpegFileDecoder::Width() const { return FState->Reader.Width(); }
int TJpegFileDecoder::Height() const { return FState->Reader.Height(); }

void TJpegFileDecoder::Decode(int bitsPerPixel, int bandRows, const std::function<uint8_t*(int row)>& rowAt,
                              const std::function<void(int firstRow, int rows)>& flush) {
  FState->Reader.Decode(bitsPerPixel / 8, bandRows, rowAt, flush);
}
