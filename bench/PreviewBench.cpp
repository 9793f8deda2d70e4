// Benchmark of the preview of large pictures: the picture object read for the settings
// window's box (150 x 105) from a 12000 x 12000 JPEG and from a 20000 x 20000 24-bit BMP,
// against the best known way to make the same pixels in the same run:
//  - the JPEG: libjpeg-turbo reading the file as it decodes, at the smallest of its scales that
//    covers the box, a row at a time, each row added into blocks of pixels that are averaged
//    into the kept bitmap as the preview does;
//  - the BMP: the headers read, then only the rows and pixels of the picture fitted into the box
//    read from the file into the kept bitmap.
// The baselines use plain Win32 calls and libjpeg, none of the program's helpers. Each
// measurement runs in a fresh child process: the first read gives how far the memory of the
// process rises; the read is then repeated until the sample holds enough work for the clock
// (wall time from the performance counter, CPU time in nanoseconds), and the sample is the mean
// of the repeats. Ours and the baseline's alternate in order; the figures are the medians of
// the pairs; the kept pixels of both must be the same; every ratio is ours over the baseline's.
//
// Usage: preview_bench                                   runs everything and prints the figures
//        preview_bench ours FILE RESULT | jpeg-baseline FILE RESULT | bmp-baseline FILE RESULT
//                                                        (one measurement)

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "BenchChild.h"
#include "BenchPictures.h"
#include "BenchSupport.h"
#include "base/Exceptions.h"
#include "support/BitmapFileHeaders.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/JpegImage.h"
#include "win/graphics/Picture.h"
#include "win/window/Application.h"

namespace {
constexpr int kPairs = 11;
constexpr int kBoxWidth = 150, kBoxHeight = 105;
// A sample repeats the read until it has taken at least this long.
constexpr double kSampleSeconds = 0.25;

// The pixels a preview keeps, top row first, three bytes a pixel (blue, green, red), no padding.
struct Kept {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;
};

struct Measurement {
  double PeakBytes = 0;
  double Seconds = 0;     // of one read
  double CpuSeconds = 0;  // of one read
  std::string Failure;
};

// Reads once for the peak memory, then again and again for the time; `read` gives the pixels it
// kept.
Measurement Measure(const std::function<Kept()>& read, Kept& kept) {
  Measurement m;
  try {
    ResetPeakMemory();
    const PROCESS_MEMORY_COUNTERS before = Memory();
    kept = read();
    m.PeakBytes = static_cast<double>(Memory().PeakWorkingSetSize) - static_cast<double>(before.WorkingSetSize);
    int repeats = 0;
    const double start = WallSeconds(), cpuStart = ProcessCpuSeconds();
    do {
      read();
      ++repeats;
    } while (WallSeconds() - start < kSampleSeconds);
    m.Seconds = (WallSeconds() - start) / repeats;
    m.CpuSeconds = (ProcessCpuSeconds() - cpuStart) / repeats;
  } catch (const Exception& e) {
    m.Failure = e.Message();
  }
  return m;
}

// The result file: the figures, the failure, then the kept pixels.
void WriteResult(const char* path, const Measurement& m, const Kept& kept) {
  std::ofstream out(path, std::ios::binary);
  out << m.PeakBytes << ' ' << m.Seconds << ' ' << m.CpuSeconds << ' ' << kept.Width << ' ' << kept.Height << '\n'
      << m.Failure << '\n';
  out.write(reinterpret_cast<const char*>(kept.Pixels.data()), static_cast<std::streamsize>(kept.Pixels.size()));
}

// The pixels of a bitmap of 24 bits per pixel, top row first: `row(i)` gives row i from the top.
template <typename Row>
Kept KeptPixels(int width, int height, Row&& row) {
  Kept kept;
  kept.Width = width;
  kept.Height = height;
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  for (int i = 0; i < height; ++i) kept.Pixels.insert(kept.Pixels.end(), row(i), row(i) + rowBytes);
  return kept;
}

// The program's preview read: the picture object loaded for the box.
int RunOurs(const char* file, const char* result) {
  TPicture picture;
  Kept kept;
  const Measurement m = Measure(
      [&] {
        picture.LoadPreviewFromFile(TFilePath::FromAnsi(file), kBoxWidth, kBoxHeight);
        return Kept{};
      },
      kept);
  // The pixels it keeps, taken after the measurement.
  if (m.Failure.empty()) {
    TBitmap* bitmap = picture.Bitmap();
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic())) bitmap = &jpeg->Bitmap();
    BITMAP raster{};
    if (!bitmap || !GetObjectA(bitmap->Handle(), sizeof(raster), &raster) || raster.bmBitsPixel != 24)
      throw std::runtime_error("the preview keeps no bitmap of 24 bits per pixel");
    kept = KeptPixels(raster.bmWidth, raster.bmHeight, [&](int row) { return bitmap->ScanLine(row); });
  }
  WriteResult(result, m, kept);
  return 0;
}

// libjpeg-turbo at the smallest scale whose output covers the box, a row at a time; blocks of
// the decoded pixels averaged into one pixel each, as they come.
Kept JpegBaselineRead(const char* path, bool keepPixels) {
  FILE* in = std::fopen(path, "rb");
  if (!in) throw std::runtime_error("the baseline cannot open the picture");
  std::optional<JpegDecoder> decoder(std::in_place, in);
  jpeg_decompress_struct& info = decoder->Info;
  info.scale_num = 1;
  for (unsigned denominator : {8u, 4u, 2u, 1u}) {
    info.scale_denom = denominator;
    if ((info.image_width + denominator - 1) / denominator >= kBoxWidth &&
        (info.image_height + denominator - 1) / denominator >= kBoxHeight)
      break;
  }
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
  const int blockWidth = std::max(1, width / kBoxWidth), blockHeight = std::max(1, height / kBoxHeight);
  const int keptWidth = (width + blockWidth - 1) / blockWidth, keptHeight = (height + blockHeight - 1) / blockHeight;
  Dib kept(keptWidth, keptHeight, 24);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  std::vector<uint32_t> sums(static_cast<size_t>(keptWidth) * 3);
  int keptRow = 0, rowsInBlock = 0;
  const auto finishBlock = [&] {
    uint8_t* out = kept.Bits + static_cast<size_t>(keptRow) * kept.RowSize;
    for (int x = 0; x < keptWidth; ++x) {
      const uint32_t count = static_cast<uint32_t>(std::min(blockWidth, width - x * blockWidth) * rowsInBlock);
      for (int c = 0; c < 3; ++c) out[3 * x + c] = static_cast<uint8_t>(sums[3 * x + c] / count);
    }
    std::fill(sums.begin(), sums.end(), 0);
    rowsInBlock = 0;
    ++keptRow;
  };
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    const uint8_t* pixel = row.data();
    for (int x = 0; x < width; ++x, pixel += 3) {
      uint32_t* sum = &sums[3 * (x / blockWidth)];
      sum[0] += pixel[0];
      sum[1] += pixel[1];
      sum[2] += pixel[2];
    }
    if (++rowsInBlock == blockHeight) finishBlock();
  }
  if (rowsInBlock) finishBlock();
  jpeg_finish_decompress(&info);
  decoder.reset();  // gone before the pixels are copied out
  return keepPixels ? KeptPixels(keptWidth, keptHeight, [&](int y) { return kept.Bits + y * kept.RowSize; }) : Kept{};
}

// The headers read field by field; of a picture larger than the box, the picture fitted into
// it, rounded up: each of its rows read from the file, the pixel under each sample's centre kept.
Kept BmpBaselineRead(const char* path, bool keepPixels) {
  BenchFile in = BenchFile::ForReading(path);
  uint8_t header[54];
  in.Read(header, sizeof(header));
  const auto get32 = [&](int at) {
    uint32_t value;
    std::memcpy(&value, header + at, 4);
    return value;
  };
  const uint32_t width = get32(18), height = get32(22), offset = get32(10);
  if (header[28] != 24 || get32(30) != 0 || static_cast<int32_t>(height) < 0)
    throw std::runtime_error("the baseline reads bottom-up 24-bit BMP files only");
  if (width <= kBoxWidth && height <= kBoxHeight) throw std::runtime_error("the baseline reads large pictures only");
  const uint64_t w = width, h = height;
  const bool wider = w * kBoxHeight > h * kBoxWidth;
  const uint32_t keptWidth = static_cast<uint32_t>(wider ? kBoxWidth : (w * kBoxHeight + h - 1) / h);
  const uint32_t keptHeight = static_cast<uint32_t>(wider ? (h * kBoxWidth + w - 1) / w : kBoxHeight);
  Dib kept(static_cast<int>(keptWidth), static_cast<int>(keptHeight), 24);
  const uint64_t rowSize = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> row(static_cast<size_t>(rowSize));
  std::vector<uint32_t> columns(keptWidth);
  for (uint32_t i = 0; i < keptWidth; ++i) columns[i] = static_cast<uint32_t>((2ull * i + 1) * w / (2ull * keptWidth));
  for (uint32_t j = 0; j < keptHeight; ++j) {
    const uint64_t fromTop = (2ull * j + 1) * h / (2ull * keptHeight);
    in.Seek(offset + (h - 1 - fromTop) * rowSize);
    in.Read(row.data(), row.size());
    uint8_t* out = kept.Bits + j * kept.RowSize;
    for (uint32_t i = 0; i < keptWidth; ++i) std::memcpy(out + 3 * i, row.data() + 3ull * columns[i], 3);
  }
  return keepPixels ? KeptPixels(static_cast<int>(keptWidth), static_cast<int>(keptHeight),
                                 [&](int y) { return kept.Bits + y * kept.RowSize; })
                    : Kept{};
}

int RunBaseline(Kept (*read)(const char*, bool), const char* file, const char* result) {
  Kept kept;
  bool first = true;
  const Measurement m = Measure(
      [&] {
        // The pixels are copied out of the first read's bitmap, after its peak is taken.
        Kept pixels = read(file, first);
        first = false;
        return pixels;
      },
      kept);
  WriteResult(result, m, kept);
  return 0;
}

struct Result {
  Measurement Figures;
  Kept Pixels;
};

Result RunChild(const std::string& arguments, const std::string& resultPath) {
  DeleteFileA(resultPath.c_str());
  const std::string command = RunSelfAndWait(arguments + " \"" + resultPath + "\"");
  std::ifstream in(resultPath, std::ios::binary);
  Result r;
  if (!(in >> r.Figures.PeakBytes >> r.Figures.Seconds >> r.Figures.CpuSeconds >> r.Pixels.Width >> r.Pixels.Height))
    throw std::runtime_error("no result from " + command);
  in.ignore(1);
  std::getline(in, r.Figures.Failure);
  if (!r.Figures.Failure.empty()) throw std::runtime_error(command + " failed: " + r.Figures.Failure);
  r.Pixels.Pixels.resize(static_cast<size_t>(r.Pixels.Width) * r.Pixels.Height * 3);
  in.read(reinterpret_cast<char*>(r.Pixels.Pixels.data()), static_cast<std::streamsize>(r.Pixels.Pixels.size()));
  if (!in) throw std::runtime_error("the kept pixels from " + command + " are cut short");
  return r;
}

// A 24-bit BMP of width x height, bottom row first, of gradients under noise; its headers
// written field by field.
void WriteTestBmp(const std::string& path, uint32_t width, uint32_t height) {
  BenchFile out = BenchFile::ForWriting(path);
  const std::string headers = BitmapFileHeaders(width, height, 24, true);
  out.Write(headers.data(), headers.size());
  const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  constexpr uint32_t kRowsAtOnce = 64;
  std::vector<uint8_t> rows(rowSize * kRowsAtOnce, 0);
  uint32_t noise = 12345;
  for (uint32_t first = 0; first < height; first += kRowsAtOnce) {
    const uint32_t count = std::min(kRowsAtOnce, height - first);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t y = height - 1 - (first + i);  // from the top
      uint8_t* row = rows.data() + rowSize * i;
      for (uint32_t x = 0; x < width; ++x) {
        noise = noise * 1664525u + 1013904223u;
        const int grain = static_cast<int>(noise >> 27) - 16;
        row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(static_cast<int>(x * 200ull / width) + grain, 0, 255));
        row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(static_cast<int>(y * 220ull / height) + grain, 0, 255));
        row[x * 3 + 0] = static_cast<uint8_t>(255 - (x + y) * 255ull / (width + height));
      }
    }
    out.Write(rows.data(), rowSize * count);
  }
}

// Ours against the baseline for one picture; false when the kept pixels differ.
bool RunCase(const char* name, const std::string& picture, const char* baselineMode) {
  const std::string result = ProgramDirectory() + "preview-result.txt";
  std::vector<Result> ours, baseline;
  for (int run = 0; run < kPairs; ++run) {
    InAlternatingOrder(
        run, [&] { ours.push_back(RunChild("ours \"" + picture + "\"", result)); },
        [&] { baseline.push_back(RunChild(std::string(baselineMode) + " \"" + picture + "\"", result)); });
    const Measurement &o = ours.back().Figures, &b = baseline.back().Figures;
    std::printf(
        "%s run %d (%s first): ours %.3f ms, %.3f ms CPU, +%.1f KiB; baseline %.3f ms, %.3f ms CPU, +%.1f KiB\n", name,
        run + 1, run % 2 == 0 ? "ours" : "baseline", o.Seconds * 1e3, o.CpuSeconds * 1e3, o.PeakBytes / 1024,
        b.Seconds * 1e3, b.CpuSeconds * 1e3, b.PeakBytes / 1024);
    std::fflush(stdout);
  }
  const auto median = [](const std::vector<Result>& runs, double Measurement::*field) {
    std::vector<double> values;
    for (const Result& r : runs) values.push_back(r.Figures.*field);
    return Median(values);
  };
  const double oursTime = median(ours, &Measurement::Seconds), baseTime = median(baseline, &Measurement::Seconds);
  const double oursCpu = median(ours, &Measurement::CpuSeconds), baseCpu = median(baseline, &Measurement::CpuSeconds);
  const double oursPeak = median(ours, &Measurement::PeakBytes), basePeak = median(baseline, &Measurement::PeakBytes);
  const Kept &oursKept = ours.back().Pixels, &baselineKept = baseline.back().Pixels;
  std::printf("%s: %.1f MiB; the preview keeps %d x %d pixels, the baseline %d x %d\n", name,
              static_cast<double>(FileSize(picture)) / 1048576, oursKept.Width, oursKept.Height, baselineKept.Width,
              baselineKept.Height);
  std::printf("%s ours (the preview's read for its box): median %.3f ms, %.3f ms CPU, peak memory +%.1f KiB\n", name,
              oursTime * 1e3, oursCpu * 1e3, oursPeak / 1024);
  std::printf("%s baseline: median %.3f ms, %.3f ms CPU, peak memory +%.1f KiB\n", name, baseTime * 1e3, baseCpu * 1e3,
              basePeak / 1024);
  PrintRatio(std::string(name) + " preview time", oursTime / baseTime, 1.5);
  PrintRatio(std::string(name) + " preview cpu", oursCpu / baseCpu, 1.5);
  PrintRatio(std::string(name) + " preview memory", oursPeak / basePeak, 1.5);
  if (oursKept.Width != baselineKept.Width || oursKept.Height != baselineKept.Height ||
      oursKept.Pixels != baselineKept.Pixels) {
    std::printf("%s: the preview does not keep the same pixels as the baseline\n", name);
    return false;
  }
  return true;
}

int RunAll() {
  const std::string jpeg = ProgramDirectory() + "bench-12000x12000.jpg";
  if (FileSize(jpeg) == 0) WriteTestJpeg(jpeg, 12000, 12000, 85, 4);
  const std::string bmp = ProgramDirectory() + "bench-20000x20000.bmp";
  if (FileSize(bmp) == 0) WriteTestBmp(bmp, 20000, 20000);
  const bool jpegSame = RunCase("jpeg 12000 x 12000", jpeg, "jpeg-baseline");
  const bool bmpSame = RunCase("bmp 20000 x 20000", bmp, "bmp-baseline");
  DeleteFileA(bmp.c_str());  // 1.2 GB
  return jpegSame && bmpSame ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  try {
    Application.Initialize();
    if (argc == 4 && std::strcmp(argv[1], "ours") == 0) return RunOurs(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "jpeg-baseline") == 0) return RunBaseline(JpegBaselineRead, argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "bmp-baseline") == 0) return RunBaseline(BmpBaselineRead, argv[2], argv[3]);
    return RunAll();
  } catch (const std::exception& e) {
    std::printf("preview_bench failed: %s\n", e.what());
    return 1;
  }
}
