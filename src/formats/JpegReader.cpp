// libjpeg reports a fatal error by calling its error exit, which must not return; ours jumps
// back with longjmp to the setjmp of TState::Run. Only libjpeg's C frames, our callbacks with
// nothing to destroy and lambdas with nothing to destroy lie between the two, so no C++
// destructor is ever skipped; the error becomes a C++ exception once back in Run. A source's
// own exception is caught in the callback that called it, kept, and raised again from Run.

#include "formats/JpegReader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <exception>

#include <jerror.h>
#include <jpeglib.h>

#include "base/Exceptions.h"

namespace {
// Bytes a stream source reads at a time.
constexpr size_t kStreamBuffer = 64u << 10;
// Rows handed to libjpeg per call.
constexpr int kRowsPerRead = 16;

struct TJpegErrors {
  jpeg_error_mgr Manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
  std::exception_ptr SourceFailure;  // the source could not read: not libjpeg's error
};

TJpegErrors& ErrorsOf(j_common_ptr info) { return *reinterpret_cast<TJpegErrors*>(info->err); }
[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(ErrorsOf(info).Jump, 1); }
void IgnoreOutput(j_common_ptr) {}

// libjpeg's progress monitor, called before each row of blocks it reads: each scan's blocks are
// counted once, when its first row is read.
struct TScanWork {
  jpeg_progress_mgr Manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
  int CountedScans;
  double Blocks;

  void Install(j_decompress_ptr info) {
    Manager = jpeg_progress_mgr{};
    Manager.progress_monitor = Limit;
    CountedScans = 0;
    Blocks = 0;
    info->progress = &Manager;
  }

  static void Limit(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto& work = *reinterpret_cast<TScanWork*>(info->progress);
    if (info->input_scan_number > kJpegMaxScans) ERREXIT(info, JERR_EOI_EXPECTED);
    if (info->input_scan_number == work.CountedScans) return;
    work.CountedScans = info->input_scan_number;
    for (int i = 0; i < info->comps_in_scan; ++i)
      work.Blocks +=
          static_cast<double>(info->cur_comp_info[i]->width_in_blocks) * info->cur_comp_info[i]->height_in_blocks;
    if (work.Blocks > kJpegMostScanBlocks) ERREXIT(info, JERR_EOI_EXPECTED);
  }
};

// libjpeg's data source over one of ours. The end of the data comes out as it does from
// libjpeg's own sources: no data at all is an error, data cut short an inserted end marker
// (there they warn too, but warnings are not shown).
struct TSourceManager {
  jpeg_source_mgr Manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
  TJpegSource* Source;
  bool AtStart;

  void Install(j_decompress_ptr info, TJpegSource& source) {
    Manager = jpeg_source_mgr{};
    Manager.init_source = [](j_decompress_ptr) {};
    Manager.fill_input_buffer = Fill;
    Manager.skip_input_data = Skip;
    Manager.resync_to_restart = jpeg_resync_to_restart;
    Manager.term_source = [](j_decompress_ptr) {};
    Source = &source;
    AtStart = true;
    info->src = &Manager;
  }

  // False when the source raised; its exception is kept for Run.
  static bool NextBytes(j_decompress_ptr info, std::span<const uint8_t>& bytes) {
    try {
      bytes = reinterpret_cast<TSourceManager*>(info->src)->Source->Next();
      return true;
    } catch (...) {
      ErrorsOf(reinterpret_cast<j_common_ptr>(info)).SourceFailure = std::current_exception();
      return false;
    }
  }

  static boolean Fill(j_decompress_ptr info) {
    auto& source = *reinterpret_cast<TSourceManager*>(info->src);
    std::span<const uint8_t> bytes;
    if (!NextBytes(info, bytes)) ERREXIT(info, JERR_FILE_READ);
    if (bytes.empty()) {
      if (source.AtStart) ERREXIT(info, JERR_INPUT_EMPTY);
      static const JOCTET endMarker[2] = {0xFF, JPEG_EOI};
      source.Manager.next_input_byte = endMarker;
      source.Manager.bytes_in_buffer = 2;
      return TRUE;
    }
    source.AtStart = false;
    source.Manager.next_input_byte = bytes.data();
    source.Manager.bytes_in_buffer = bytes.size();
    return TRUE;
  }

  static void Skip(j_decompress_ptr info, long count) {
    // libjpeg asks to skip only forward: the length of a segment it does not read.
    jpeg_source_mgr& source = *info->src;
    while (count > static_cast<long>(source.bytes_in_buffer)) {
      count -= static_cast<long>(source.bytes_in_buffer);
      source.fill_input_buffer(info);
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<size_t>(count);
  }
};

// Adobe's programs store CMYK inverted, and mark their files so.
void CmykToBgr(const uint8_t* cmyk, uint8_t* bgr, int width, int pixelBytes, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgr += pixelBytes) {
    const int k = inverted ? cmyk[3] : 255 - cmyk[3];
    for (int channel = 0; channel < 3; ++channel) {
      const int ink = inverted ? cmyk[channel] : 255 - cmyk[channel];
      bgr[2 - channel] = static_cast<uint8_t>(ink * k / 255);
    }
  }
}

// libjpeg fills the fourth byte of a 4-byte pixel with 255; GDI leaves it 0 when it widens
// 3-byte pixels, and so do we, so that the picture comes out the same either way.
void ClearUnusedBytes(uint8_t* row, int width) {
  for (int x = 0; x < width; ++x) row[4 * x + 3] = 0;
}
}  // namespace

TJpegStreamSource::TJpegStreamSource(TRead read) : FRead(std::move(read)), FBuffer(kStreamBuffer) {}

std::span<const uint8_t> TJpegStreamSource::Next() { return {FBuffer.data(), FRead(FBuffer.data(), FBuffer.size())}; }

struct TJpegReader::TState {
  jpeg_decompress_struct Info{};
  TJpegErrors Errors{};
  TSourceManager Source{};
  TScanWork ScanWork{};
  std::unique_ptr<TJpegBufferSource> Buffer;  // a buffer given to the reader itself

  template <typename Steps>
  void Run(Steps&& steps) {
    if (setjmp(Errors.Jump)) {
      if (Errors.SourceFailure) std::rethrow_exception(std::exchange(Errors.SourceFailure, nullptr));
      const int code = Errors.Manager.msg_code;
      if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) throw EOutOfResources("Out of system resources");
      throw EJPEG(Format("JPEG error #%d", code));
    }
    steps();
  }

  void Open(TJpegSource& source) {
    Info.err = jpeg_std_error(&Errors.Manager);
    Errors.Manager.error_exit = JumpBack;
    // Warnings (corrupt data, an early end) and traces all go out through this, and are not shown.
    Errors.Manager.output_message = IgnoreOutput;
    try {
      Run([&] {
        jpeg_create_decompress(&Info);
        Source.Install(&Info, source);
        ScanWork.Install(&Info);
        jpeg_read_header(&Info, TRUE);
        jpeg_calc_output_dimensions(&Info);
      });
    } catch (...) {
      // jpeg_destroy_decompress copes with a decompressor stopped at any step.
      jpeg_destroy_decompress(&Info);
      throw;
    }
  }
};

TJpegReader::TJpegReader(TJpegSource& source) : FState(std::make_unique<TState>()) { FState->Open(source); }

TJpegReader::TJpegReader(const uint8_t* data, size_t size) : FState(std::make_unique<TState>()) {
  FState->Buffer = std::make_unique<TJpegBufferSource>(data, size);
  FState->Open(*FState->Buffer);
}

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
    if (outWidth >= static_cast<uint64_t>(std::max(width, 0)) &&
        outHeight >= static_cast<uint64_t>(std::max(height, 0)))
      break;
  }
  FState->Run([&] { jpeg_calc_output_dimensions(&info); });
}

int TJpegReader::OutputWidth() const { return static_cast<int>(FState->Info.output_width); }
int TJpegReader::OutputHeight() const { return static_cast<int>(FState->Info.output_height); }

void TJpegReader::LimitMemory(size_t bytes) { FState->Info.mem->max_memory_to_use = static_cast<long>(bytes); }

void TJpegReader::Decode(int pixelBytes, int bandRows, const std::function<uint8_t*(int row)>& rowAt,
                         const std::function<void(int firstRow, int rows)>& flush) {
  TState& s = *FState;
  jpeg_decompress_struct& info = s.Info;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : pixelBytes == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  s.Run([&] { jpeg_start_decompress(&info); });
  const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
  std::vector<uint8_t> cmykRows(cmyk ? static_cast<size_t>(width) * 4 * kRowsPerRead : 0);
  JSAMPROW rows[kRowsPerRead];
  int bandStart = 0;
  // A source that never suspends gives at least one row each call, so this ends.
  while (info.output_scanline < info.output_height) {
    const int first = static_cast<int>(info.output_scanline);
    const int count = std::min({kRowsPerRead, height - first, bandStart + bandRows - first});
    for (int i = 0; i < count; ++i)
      rows[i] = cmyk ? cmykRows.data() + static_cast<size_t>(width) * 4 * i : rowAt(first + i);
    s.Run([&] { jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count)); });
    const int next = static_cast<int>(info.output_scanline);
    for (int row = first; row < next; ++row) {
      if (cmyk) CmykToBgr(rows[row - first], rowAt(row), width, pixelBytes, info.saw_Adobe_marker);
      if (pixelBytes == 4) ClearUnusedBytes(rowAt(row), width);
    }
    if (next == bandStart + bandRows || next == height) {
      flush(bandStart, next - bandStart);
      bandStart = next;
    }
  }
  s.Run([&] { jpeg_finish_decompress(&info); });
}

TReducedPicture DecodeToCover(TJpegReader& reader, int width, int height) {
  reader.ScaleToCover(width, height);
  const int decodedWidth = reader.OutputWidth(), decodedHeight = reader.OutputHeight();
  // Blocks of blockWidth x blockHeight decoded pixels make one pixel of the result.
  const int blockWidth = std::max(1, decodedWidth / std::max(width, 1));
  const int blockHeight = std::max(1, decodedHeight / std::max(height, 1));
  TReducedPicture picture;
  picture.Width = (decodedWidth + blockWidth - 1) / blockWidth;
  picture.Height = (decodedHeight + blockHeight - 1) / blockHeight;
  picture.Pixels.resize(static_cast<size_t>(picture.Width) * picture.Height * 3);

  const size_t rowBytes = static_cast<size_t>(decodedWidth) * 3;
  std::vector<uint8_t> band(rowBytes * kRowsPerRead);
  std::vector<uint64_t> sums(static_cast<size_t>(picture.Width) * 3);
  int rowsInBlock = 0, outRow = 0;
  auto finishBlock = [&] {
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
  reader.Decode(
      3, kRowsPerRead, [&](int row) { return band.data() + rowBytes * static_cast<size_t>(row % kRowsPerRead); },
      [&](int firstRow, int rows) {
        for (int i = 0; i < rows; ++i) {
          const uint8_t* row = band.data() + rowBytes * static_cast<size_t>((firstRow + i) % kRowsPerRead);
          for (int x = 0; x < decodedWidth; ++x)
            for (int c = 0; c < 3; ++c) sums[3 * (x / blockWidth) + c] += row[3 * x + c];
          if (++rowsInBlock == blockHeight) finishBlock();
        }
      });
  if (rowsInBlock) finishBlock();
  return picture;
}
