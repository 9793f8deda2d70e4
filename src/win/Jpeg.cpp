// JPEG decoding through libjpeg. libjpeg reports a fatal error by calling its error exit,
// which must not return; ours jumps back with longjmp to the setjmp of TJpegDecompressor::Run.
// Only libjpeg's C frames and a lambda with nothing to destroy lie between the two, so no
// C++ destructor is ever skipped; the error becomes a C++ exception once back in Run.

#include "win/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "win/Exceptions.h"
#include "win/Files.h"
#include "win/JpegReader.h"

namespace {
struct TJpegErrors {
  jpeg_error_mgr Manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Jump, 1); }
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

// Rows handed to libjpeg per call.
constexpr int kRowsPerRead = 16;

class TJpegDecompressor {
public:
  TJpegDecompressor(const uint8_t* data, size_t size) {
    FInfo.err = jpeg_std_error(&FErrors.Manager);
    FErrors.Manager.error_exit = JumpBack;
    FErrors.Manager.emit_message = IgnoreMessage;  // warnings (corrupt data, early end) are not shown
    FErrors.Manager.output_message = IgnoreOutput;
    try {
      Run([&] {
        jpeg_create_decompress(&FInfo);
        jpeg_mem_src(&FInfo, data, static_cast<unsigned long>(size));
        jpeg_read_header(&FInfo, TRUE);
      });
    } catch (...) {
      jpeg_destroy_decompress(&FInfo);
      throw;
    }
  }
  // jpeg_destroy_decompress copes with a decompressor whose creation failed half-way.
  ~TJpegDecompressor() { jpeg_destroy_decompress(&FInfo); }
  TJpegDecompressor(const TJpegDecompressor&) = delete;
  TJpegDecompressor& operator=(const TJpegDecompressor&) = delete;

  int Width() const { return static_cast<int>(FInfo.image_width); }
  int Height() const { return static_cast<int>(FInfo.image_height); }

  // Decodes at full size with the default settings, top row first, into `band`: a DIB of 24
  // or 32 bits per pixel made here, `bandHeight` rows high (or the whole picture's height, if
  // less). Each time the band is full, and at the end, flush(firstRow, rows) hands it on.
  template <typename Flush>
  void Decode(TBitmap& band, int bitsPerPixel, int bandHeight, Flush&& flush) {
    const bool cmyk = FInfo.jpeg_color_space == JCS_CMYK || FInfo.jpeg_color_space == JCS_YCCK;
    FInfo.out_color_space = cmyk ? JCS_CMYK : bitsPerPixel == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    Run([&] { jpeg_start_decompress(&FInfo); });
    const int width = static_cast<int>(FInfo.output_width), height = static_cast<int>(FInfo.output_height);
    const int bandRows = std::min(bandHeight, height);
    band.SetDibSize(width, bandRows, bitsPerPixel);
    std::vector<uint8_t> cmykRows(cmyk ? static_cast<size_t>(width) * 4 * kRowsPerRead : 0);
    JSAMPROW rows[kRowsPerRead];
    int bandStart = 0;
    while (FInfo.output_scanline < FInfo.output_height) {
      const int first = static_cast<int>(FInfo.output_scanline);
      const int count = std::min({kRowsPerRead, height - first, bandStart + bandRows - first});
      for (int i = 0; i < count; ++i)
        rows[i] = cmyk ? cmykRows.data() + static_cast<size_t>(width) * 4 * i : band.ScanLine(first - bandStart + i);
      Run([&] { jpeg_read_scanlines(&FInfo, rows, static_cast<JDIMENSION>(count)); });
      const int next = static_cast<int>(FInfo.output_scanline);
      if (next == first) break;  // no progress: jpeg_finish_decompress reports the shortfall
      if (cmyk)
        for (int row = first; row < next; ++row)
          CmykToBgr(rows[row - first], band.ScanLine(row - bandStart), width, bitsPerPixel / 8);
      else if (bitsPerPixel == 32)
        for (int row = first; row < next; ++row) ClearUnusedBytes(band.ScanLine(row - bandStart), width);
      if (next == bandStart + bandRows || next == height) {
        GdiFlush();
        flush(bandStart, next - bandStart);
        bandStart = next;
      }
    }
    Run([&] { jpeg_finish_decompress(&FInfo); });
  }

private:
  template <typename Steps>
  void Run(Steps&& steps) {
    if (setjmp(FErrors.Jump)) throw EJPEG(Format("JPEG error #%d", FErrors.Manager.msg_code));
    steps();
  }

  // libjpeg fills the fourth byte of a 32-bit pixel with 255; GDI leaves it 0 when it widens
  // 24-bit pixels, and so do we, so that the picture comes out the same either way.
  static void ClearUnusedBytes(uint8_t* row, int width) {
    auto* pixels = reinterpret_cast<uint32_t*>(row);  // DIB rows are aligned to 4 bytes
    for (int x = 0; x < width; ++x) pixels[x] &= 0x00FFFFFFu;
  }

  // Adobe's programs store CMYK inverted, and mark their files so.
  void CmykToBgr(const uint8_t* cmyk, uint8_t* bgr, int width, int pixelBytes) const {
    const bool inverted = FInfo.saw_Adobe_marker;
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += pixelBytes) {
      const int k = inverted ? cmyk[3] : 255 - cmyk[3];
      for (int channel = 0; channel < 3; ++channel) {
        const int ink = inverted ? cmyk[channel] : 255 - cmyk[channel];
        bgr[2 - channel] = static_cast<uint8_t>(ink * k / 255);
      }
    }
  }

  jpeg_decompress_struct FInfo{};
  TJpegErrors FErrors{};
};
}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromFile(const std::string& fileName) {
  std::vector<uint8_t> data = ReadWholeFile(fileName);
  TJpegDecompressor header(data.data(), data.size());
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

void TJPEGImage::LoadReducedFromFile(const std::string& fileName, int width, int height) {
  int ownWidth = 0, ownHeight = 0;
  auto bitmap = std::make_unique<TBitmap>();
  {
    const std::vector<uint8_t> data = ReadWholeFile(fileName);
    const TJpegReader header(data.data(), data.size());
    ownWidth = header.Width();
    ownHeight = header.Height();
    const TReducedPicture reduced =
        DecodeJpegToCover(data.data(), data.size(), width, height, kReducedDecodeMemory);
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

namespace {
// On a display of 32 bits per pixel pictures are decoded in that format, so that drawing them
// on a raster of the display is a straight copy.
int DecodedBitsPerPixel() {
  UniqueWindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), BITSPIXEL) == 32 ? 32 : 24;
}

// Decoding straight onto a canvas goes this many bytes of 32-bit pixels at a time.
constexpr size_t kStreamBandBytes = 2u << 20;
}  // namespace

void TJPEGImage::DIBNeeded() {
  if (FBitmap || FData.empty()) return;
  auto bitmap = std::make_unique<TBitmap>();
  TJpegDecompressor decompressor(FData.data(), FData.size());
  decompressor.Decode(*bitmap, DecodedBitsPerPixel(), FHeight, [](int, int) {});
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
  TJpegDecompressor decompressor(FData.data(), FData.size());
  decompressor.Decode(band, DecodedBitsPerPixel(), bandRows, [&](int firstRow, int rows) {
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
