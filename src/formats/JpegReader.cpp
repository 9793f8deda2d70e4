// libjpeg reports a fatal error by calling its error exit, which must not return; ours jumps
// back with longjmp to the setjmp of Run. Only libjpeg's C frames and lambdas with nothing to
// destroy lie between the two, so no C++ destructor is ever skipped; the error becomes a C++
// exception once back in Run.

#include "formats/JpegReader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "base/Exceptions.h"

namespace {
struct TJpegErrors {
  jpeg_error_mgr Manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Jump, 1); }
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}
}  // namespace

struct TJpegReader::TState {
  jpeg_decompress_struct Info{};
  TJpegErrors Errors{};
  bool Cmyk = false;
  std::vector<uint8_t> CmykRow;

  template <typename Steps>
  void Run(Steps&& steps) {
    if (setjmp(Errors.Jump)) {
      const int code = Errors.Manager.msg_code;
      if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        throw EOutOfResources("Out of system resources");
      throw EJPEG(Format("JPEG error #%d", code));
    }
    steps();
  }
};

TJpegReader::TJpegReader(const uint8_t* data, size_t size) : FState(std::make_unique<TState>()) {
  TState& s = *FState;
  s.Info.err = jpeg_std_error(&s.Errors.Manager);
  s.Errors.Manager.error_exit = JumpBack;
  s.Errors.Manager.emit_message = IgnoreMessage;  // warnings (corrupt data, early end) are not shown
  s.Errors.Manager.output_message = IgnoreOutput;
  try {
    s.Run([&] {
      jpeg_create_decompress(&s.Info);
      jpeg_mem_src(&s.Info, data, static_cast<unsigned long>(size));
      jpeg_read_header(&s.Info, TRUE);
    });
  } catch (...) {
    jpeg_destroy_decompress(&s.Info);
    throw;
  }
  s.Cmyk = s.Info.jpeg_color_space == JCS_CMYK || s.Info.jpeg_color_space == JCS_YCCK;
  s.Info.out_color_space = s.Cmyk ? JCS_CMYK : JCS_EXT_BGR;
}

// jpeg_destroy_decompress copes with a decompressor stopped at any step.
TJpegReader::~TJpegReader() { jpeg_destroy_decompress(&FState->Info); }

int TJpegReader::Width() const { return static_cast<int>(FState->Info.image_width); }
int TJpegReader::Height() const { return static_cast<int>(FState->Info.image_height); }

void TJpegReader::ScaleToCover(int width, int height) {
  jpeg_decompress_struct& info = FState->Info;
  info.scale_num = 1;
  for (unsigned denominator : {8u, 4u, 2u, 1u}) {
    // The output size at 1/d is the picture's size divided by d, rounded up.
    const uint64_t outWidth = (static_cast<uint64_t>(info.image_width) + denominator - 1) / denominator;
    const uint64_t outHeight = (static_cast<uint64_t>(info.image_height) + denominator - 1) / denominator;
    info.scale_denom = denominator;
    if (outWidth >= static_cast<uint64_t>(std::max(width, 0)) && outHeight >= static_cast<uint64_t>(std::max(height, 0)))
      return;
  }
}

void TJpegReader::LimitMemory(size_t bytes) { FState->Info.mem->max_memory_to_use = static_cast<long>(bytes); }

void TJpegReader::Start() {
  TState& s = *FState;
  s.Run([&] { jpeg_start_decompress(&s.Info); });
  if (s.Cmyk) s.CmykRow.resize(static_cast<size_t>(s.Info.output_width) * 4);
}

int TJpegReader::OutputWidth() const { return static_cast<int>(FState->Info.output_width); }
int TJpegReader::OutputHeight() const { return static_cast<int>(FState->Info.output_height); }

bool TJpegReader::ReadRow(uint8_t* row) {
  TState& s = *FState;
  if (s.Info.output_scanline >= s.Info.output_height) return false;
  JSAMPROW target = s.Cmyk ? s.CmykRow.data() : row;
  JDIMENSION read = 0;
  s.Run([&] { read = jpeg_read_scanlines(&s.Info, &target, 1); });
  if (read == 0) return false;
  if (s.Cmyk) {
    // Adobe's programs store CMYK inverted, and mark their files so.
    const bool inverted = s.Info.saw_Adobe_marker;
    const uint8_t* cmyk = s.CmykRow.data();
    for (JDIMENSION x = 0; x < s.Info.output_width; ++x, cmyk += 4, row += 3) {
      const int k = inverted ? cmyk[3] : 255 - cmyk[3];
      for (int channel = 0; channel < 3; ++channel) {
        const int ink = inverted ? cmyk[channel] : 255 - cmyk[channel];
        row[2 - channel] = static_cast<uint8_t>(ink * k / 255);
      }
    }
  }
  return true;
}

void TJpegReader::Finish() {
  TState& s = *FState;
  s.Run([&] { jpeg_finish_decompress(&s.Info); });
}

TReducedPicture DecodeJpegToCover(const uint8_t* data, size_t size, int width, int height, size_t memoryLimit) {
  TJpegReader reader(data, size);
  reader.ScaleToCover(width, height);
  if (memoryLimit) reader.LimitMemory(memoryLimit);
  reader.Start();
  const int decodedWidth = reader.OutputWidth(), decodedHeight = reader.OutputHeight();
  // Blocks of blockWidth x blockHeight decoded pixels make one pixel of the result.
  const int blockWidth = std::max(1, decodedWidth / std::max(width, 1));
  const int blockHeight = std::max(1, decodedHeight / std::max(height, 1));
  TReducedPicture picture;
  picture.Width = (decodedWidth + blockWidth - 1) / blockWidth;
  picture.Height = (decodedHeight + blockHeight - 1) / blockHeight;
  picture.Pixels.resize(static_cast<size_t>(picture.Width) * picture.Height * 3);

  std::vector<uint8_t> row(static_cast<size_t>(decodedWidth) * 3);
  std::vector<uint64_t> sums(static_cast<size_t>(picture.Width) * 3);
  int rowsInBlock = 0, outRow = 0;
  auto flush = [&] {
    uint8_t* out = picture.Pixels.data() + static_cast<size_t>(outRow) * picture.Width * 3;
    for (int x = 0; x < picture.Width; ++x) {
      const int columns = std::min(blockWidth, decodedWidth - x * blockWidth);
      const uint64_t count = static_cast<uint64_t>(columns) * rowsInBlock;
      for (int c = 0; c < 3; ++c) out[3 * x + c] = static_cast<uint8_t>(sums[3 * x + c] / count);
    }
    std::fill(sums.begin(), sums.end(), 0);
    rowsInBlock = 0;
    ++outRow;
  };
  for (int y = 0; y < decodedHeight && reader.ReadRow(row.data()); ++y) {
    for (int x = 0; x < decodedWidth; ++x)
      for (int c = 0; c < 3; ++c) sums[3 * (x / blockWidth) + c] += row[3 * x + c];
    if (++rowsInBlock == blockHeight) flush();
  }
  if (rowsInBlock) flush();
  reader.Finish();
  return picture;
}
