// JPEG decoding through libjpeg. libjpeg reports a fatal error by calling its error exit,
// which must not return; ours jumps back with longjmp to the setjmp of TJpegDecompressor::Run.
// Only libjpeg's C frames and a lambda with nothing to destroy lie between the two, so no
// C++ destructor is ever skipped; the error becomes a C++ exception once back in Run.

#include "win/JpegImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>

#include <jpeglib.h>
#include <jerror.h>

#include "base/Exceptions.h"
#include "win/Files.h"
#include "formats/JpegReader.h"

namespace {
struct TJpegErrors {
  jpeg_error_mgr Manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
  bool ReadFailed = false;  // the file source could not read: not libjpeg's error
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Jump, 1); }
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

// Rows handed to libjpeg per call.
constexpr int kRowsPerRead = 16;

// Bytes read from a file per call of the file source.
constexpr DWORD kFileSourceBuffer = 64u << 10;

// A libjpeg data source that reads an open file a buffer at a time. libjpeg sees the same bytes
// as from memory, and the end of the file the same way: a warning and an inserted end marker.
struct TJpegFileSource {
  jpeg_source_mgr Manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
  HANDLE File;
  uint8_t Buffer[kFileSourceBuffer];

  static void Install(j_decompress_ptr info, TJpegFileSource& source, HANDLE file, uint64_t fileSize) {
    if (fileSize == 0) ERREXIT(info, JERR_INPUT_EMPTY);
    source.Manager = jpeg_source_mgr{};
    source.Manager.init_source = [](j_decompress_ptr) {};
    source.Manager.fill_input_buffer = Fill;
    source.Manager.skip_input_data = Skip;
    source.Manager.resync_to_restart = jpeg_resync_to_restart;
    source.Manager.term_source = [](j_decompress_ptr) {};
    source.File = file;
    info->src = &source.Manager;
  }

  static boolean Fill(j_decompress_ptr info) {
    auto& source = *reinterpret_cast<TJpegFileSource*>(info->src);
    DWORD got = 0;
    if (!ReadFile(source.File, source.Buffer, kFileSourceBuffer, &got, nullptr)) {
      reinterpret_cast<TJpegErrors*>(info->err)->ReadFailed = true;
      ERREXIT(info, JERR_FILE_READ);
    }
    if (got == 0) {
      static const JOCTET endMarker[2] = {0xFF, JPEG_EOI};
      WARNMS(info, JWRN_JPEG_EOF);
      source.Manager.next_input_byte = endMarker;
      source.Manager.bytes_in_buffer = 2;
      return TRUE;
    }
    source.Manager.next_input_byte = source.Buffer;
    source.Manager.bytes_in_buffer = got;
    return TRUE;
  }

  static void Skip(j_decompress_ptr info, long count) {
    jpeg_source_mgr& source = *info->src;
    if (count <= 0) return;
    while (count > static_cast<long>(source.bytes_in_buffer)) {
      count -= static_cast<long>(source.bytes_in_buffer);
      source.fill_input_buffer(info);
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<size_t>(count);
  }
};

class TJpegDecompressor {
public:
  TJpegDecompressor(const uint8_t* data, size_t size) {
    Open([&] { jpeg_mem_src(&FInfo, data, static_cast<unsigned long>(size)); });
  }
  // Reads the open file from where it stands, a buffer at a time.
  TJpegDecompressor(HANDLE file, uint64_t fileSize) : FFileSource(std::make_unique<TJpegFileSource>()) {
    Open([&] { TJpegFileSource::Install(&FInfo, *FFileSource, file, fileSize); });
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
    const int bandRows = std::min(bandHeight, Height());
    band.SetDibSize(Width(), bandRows, bitsPerPixel);
    // Bands start at multiples of bandRows, so a row's place in the band is its remainder.
    DecodeRows(
        bitsPerPixel, bandRows, [&](int row) { return band.ScanLine(row % bandRows); },
        [&](int firstRow, int rows) {
          GdiFlush();
          flush(firstRow, rows);
        });
  }

  // Decodes at full size with the default settings, top row first, in 24 or 32 bits per
  // pixel: each row goes where rowAt(row) says. Each time `bandRows` rows are done, and at the
  // end, flush(firstRow, rows) hands them on.
  void DecodeRows(int bitsPerPixel, int bandRows, const std::function<uint8_t*(int row)>& rowAt,
                  const std::function<void(int firstRow, int rows)>& flush) {
    const bool cmyk = FInfo.jpeg_color_space == JCS_CMYK || FInfo.jpeg_color_space == JCS_YCCK;
    FInfo.out_color_space = cmyk ? JCS_CMYK : bitsPerPixel == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    Run([&] { jpeg_start_decompress(&FInfo); });
    const int width = static_cast<int>(FInfo.output_width), height = static_cast<int>(FInfo.output_height);
    std::vector<uint8_t> cmykRows(cmyk ? static_cast<size_t>(width) * 4 * kRowsPerRead : 0);
    JSAMPROW rows[kRowsPerRead];
    int bandStart = 0;
    while (FInfo.output_scanline < FInfo.output_height) {
      const int first = static_cast<int>(FInfo.output_scanline);
      const int count = std::min({kRowsPerRead, height - first, bandStart + bandRows - first});
      for (int i = 0; i < count; ++i)
        rows[i] = cmyk ? cmykRows.data() + static_cast<size_t>(width) * 4 * i : rowAt(first + i);
      Run([&] { jpeg_read_scanlines(&FInfo, rows, static_cast<JDIMENSION>(count)); });
      const int next = static_cast<int>(FInfo.output_scanline);
      if (next == first) break;  // no progress: jpeg_finish_decompress reports the shortfall
      for (int row = first; row < next; ++row) {
        if (cmyk) CmykToBgr(rows[row - first], rowAt(row), width, bitsPerPixel / 8);
        if (bitsPerPixel == 32) ClearUnusedBytes(rowAt(row), width);
      }
      if (next == bandStart + bandRows || next == height) {
        flush(bandStart, next - bandStart);
        bandStart = next;
      }
    }
    Run([&] { jpeg_finish_decompress(&FInfo); });
  }

private:
  template <typename Source>
  void Open(Source&& installSource) {
    FInfo.err = jpeg_std_error(&FErrors.Manager);
    FErrors.Manager.error_exit = JumpBack;
    FErrors.Manager.emit_message = IgnoreMessage;  // warnings (corrupt data, early end) are not shown
    FErrors.Manager.output_message = IgnoreOutput;
    try {
      Run([&] {
        jpeg_create_decompress(&FInfo);
        installSource();
        jpeg_read_header(&FInfo, TRUE);
      });
    } catch (...) {
      jpeg_destroy_decompress(&FInfo);
      throw;
    }
  }

  template <typename Steps>
  void Run(Steps&& steps) {
    if (setjmp(FErrors.Jump)) {
      if (FErrors.ReadFailed) throw EStreamError("Stream read error");
      const int code = FErrors.Manager.msg_code;
      if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) throw EOutOfResources("Out of system resources");
      throw EJPEG(Format("JPEG error #%d", code));
    }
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
  std::unique_ptr<TJpegFileSource> FFileSource;
};
}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromFile(const TFilePath& fileName) {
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

void TJPEGImage::LoadReducedFromFile(const TFilePath& fileName, int width, int height) {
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
  TJpegDecompressor decompressor(FData.data(), FData.size());
  decompressor.Decode(*bitmap, JpegDecodedBitsPerPixel(), FHeight, [](int, int) {});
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
  decompressor.Decode(band, JpegDecodedBitsPerPixel(), bandRows, [&](int firstRow, int rows) {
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
  UniqueFile File;
  TJpegDecompressor Decompressor;

  explicit TState(UniqueFile file) : File(std::move(file)), Decompressor(File.Get(), FileSizeOf(File.Get())) {}
};

TJpegFileDecoder::TJpegFileDecoder(const TFilePath& fileName)
    : FState(std::make_unique<TState>(OpenFileForReading(fileName))) {}

TJpegFileDecoder::~TJpegFileDecoder() = default;

int TJpegFileDecoder::Width() const { return FState->Decompressor.Width(); }
int TJpegFileDecoder::Height() const { return FState->Decompressor.Height(); }

void TJpegFileDecoder::Decode(int bitsPerPixel, int bandRows, const std::function<uint8_t*(int row)>& rowAt,
                              const std::function<void(int firstRow, int rows)>& flush) {
  FState->Decompressor.DecodeRows(bitsPerPixel, bandRows, rowAt, flush);
}
