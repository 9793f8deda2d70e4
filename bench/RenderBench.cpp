// Benchmark of the wallpaper renderer: a 6000 x 4000 JPEG into the work bitmap through the
// program's renderer, against the best known way to do the same work in the same run:
// libjpeg-turbo decoding the file in bands of rows, each band written at its place in a new
// BMP file beside the old one, which it replaces once flushed, as the renderer does; the same
// bytes in the end. Neither side tells the desktop (whose reload of the file costs the same
// either way). Each measurement runs in a fresh child process, so that its peak memory is its
// own; ours and the baseline's alternate in order, the figures are the medians of the pairs,
// and every ratio is ours over the baseline's. CPU time is counted in nanoseconds.
//
// The same for a 24-bit BMP of 6000 x 4000 on a 32-bit display, against reading, widening and
// writing it in bands. The baselines use plain Win32 calls and libjpeg, none of the program's
// helpers: their headers are written field by field here.
//
// Usage: render_bench                 runs everything and prints the figures
//        render_bench bmp | jpeg      the BMP or the JPEG alone
//        render_bench picture FILE    our time and peak memory for one picture file
//        render_bench ours RESULT | baseline JPEG BMP RESULT | bmp-baseline BMP WORK RESULT
//                                     (one measurement)

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "BenchChild.h"
#include "BenchPictures.h"
#include "BenchSupport.h"
#include "base/Exceptions.h"
#include "support/BitmapFileHeaders.h"
#include "support/ProgramPlaces.h"
#include "ui/main/FormMain.h"
#include "win/window/Application.h"

namespace {
constexpr int kWidth = 6000, kHeight = 4000;
// Pairs of runs: one run differs from the next by several per cent on a busy machine.
constexpr int kPairs = 15;
// Each band of rows of a baseline holds about this many bytes of the work bitmap.
constexpr uint32_t kBandBytes = 2u << 20;

std::string WindowsDirectory() {
  char buffer[MAX_PATH];
  const UINT length = GetWindowsDirectoryA(buffer, MAX_PATH);
  std::string directory(buffer, length);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory;
}

// What one measurement reports: its time, how far its memory rose above where it started, and
// the message of the failure that ended it, if one did.
struct Measurement {
  double Seconds = 0;
  double PeakBytes = 0;
  std::string Failure;
  double CpuSeconds = 0;  // user and kernel time of the process
};

template <typename Work>
Measurement Measure(Work&& work) {
  ResetPeakMemory();
  const PROCESS_MEMORY_COUNTERS before = Memory();
  Measurement m;
  const double start = WallSeconds(), cpuStart = ProcessCpuSeconds();
  try {
    work();
  } catch (const Exception& e) {
    m.Failure = e.Message();
  }
  m.Seconds = WallSeconds() - start;
  m.CpuSeconds = ProcessCpuSeconds() - cpuStart;
  const PROCESS_MEMORY_COUNTERS after = Memory();
  m.PeakBytes = static_cast<double>(after.PeakWorkingSetSize) - static_cast<double>(before.WorkingSetSize);
  return m;
}

void WriteResult(const char* path, const Measurement& m) {
  std::ofstream out(path);
  out << m.Seconds << ' ' << m.PeakBytes << ' ' << m.CpuSeconds << '\n' << m.Failure << '\n';
}

// The program's renderer, up to the work bitmap.
int RunOurs(const char* result) {
  Application.CreateForm(FormMain);
  const Measurement m = Measure([] { FormMain->RenderWorkBitmap(0); });
  WriteResult(result, m);
  Application.DestroyForms();
  return 0;
}

// The display's depth, which the work bitmap is written at; the baselines write 32 bits.
void RequireDisplayOf32Bits() {
  HDC screen = GetDC(nullptr);
  const int depth = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  if (depth != 32) throw std::runtime_error("the baseline needs a display of 32 bits per pixel");
}

// The name a baseline writes its new file under before it takes the target's place.
std::string NewFileBeside(const std::string& target) { return target + ".new"; }

// The best known way: libjpeg-turbo reads the file as it decodes, straight into a band of rows
// in the file's own order and format (the fourth byte of each pixel 0), and each band is
// written at its place in the new file, which is flushed and put in the old one's place.
int RunBaseline(const char* jpegPath, const char* bmpPath, const char* result) {
  const Measurement m = Measure([&] {
    FILE* in = std::fopen(jpegPath, "rb");
    if (!in) throw std::runtime_error("the baseline cannot open the picture");
    std::setvbuf(in, nullptr, _IOFBF, 64 << 10);
    JpegDecoder decoder(in);
    jpeg_decompress_struct& info = decoder.Info;
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    RequireDisplayOf32Bits();
    const uint32_t width = info.output_width, height = info.output_height, rowSize = width * 4;
    const std::string written = NewFileBeside(bmpPath);
    BenchFile out = BenchFile::ForWriting(written);
    const std::string headers = BitmapFileHeaders(width, height, 32, true);
    out.Write(headers.data(), headers.size());
    const uint32_t bandRows = std::clamp<uint32_t>(kBandBytes / rowSize, 1, height);
    std::vector<uint8_t> band(static_cast<size_t>(bandRows) * rowSize);
    for (uint32_t first = 0; first < height; first += bandRows) {
      const uint32_t rows = std::min(bandRows, height - first);
      while (info.output_scanline < first + rows) {
        JSAMPROW pointers[16];
        const uint32_t count = std::min<uint32_t>(16, first + rows - info.output_scanline);
        // The band holds its rows bottom row first, as the file does.
        for (uint32_t i = 0; i < count; ++i)
          pointers[i] = band.data() + static_cast<size_t>(first + rows - 1 - info.output_scanline - i) * rowSize;
        const uint32_t got = jpeg_read_scanlines(&info, pointers, count);
        for (uint32_t i = 0; i < got; ++i) {
          auto* pixels = reinterpret_cast<uint32_t*>(pointers[i]);
          for (uint32_t x = 0; x < width; ++x) pixels[x] &= 0x00FFFFFFu;
        }
      }
      // Rows [first, first + rows) from the top lie after the rows below them.
      out.Seek(headers.size() + static_cast<uint64_t>(height - first - rows) * rowSize);
      out.Write(band.data(), static_cast<size_t>(rows) * rowSize);
    }
    out.Flush();
    out.Close();
    ReplaceWith(written, bmpPath);
    jpeg_finish_decompress(&info);
  });
  WriteResult(result, m);
  return 0;
}

// A 24-bit BMP of the size of the JPEG, bottom row first, of the same kind of content; its
// headers written field by field.
void WriteTestBmp(const std::string& path) {
  const uint32_t rowSize = (kWidth * 3 + 3) / 4 * 4;
  const std::string header = BitmapFileHeaders(kWidth, kHeight, 24, true);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  std::fwrite(header.data(), 1, header.size(), file);
  std::vector<uint8_t> row(rowSize, 0);
  uint32_t noise = 12345;
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>(noise >> 27) - 16;
      row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(x * 200 / kWidth + grain, 0, 255));
      row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(y * 220 / kHeight + grain, 0, 255));
      row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(255 - (x + y) * 255 / (kWidth + kHeight), 0, 255));
    }
    std::fwrite(row.data(), 1, row.size(), file);
  }
  std::fclose(file);
}

// The best known way for a 24-bit BMP on a 32-bit display, on its own: the file read a band of
// rows at a time, each pixel given a fourth byte of 0, each band written at its place in the
// new work bitmap, which is flushed and put in the old one's place. Its headers are read here
// and written field by field.
int RunBmpBaseline(const char* bmpPath, const char* workPath, const char* result) {
  const Measurement m = Measure([&] {
    BenchFile in = BenchFile::ForReading(bmpPath);
    uint8_t header[54];
    in.Read(header, sizeof(header));
    auto get32 = [&](int at) {
      uint32_t value;
      std::memcpy(&value, header + at, 4);
      return value;
    };
    const uint32_t width = get32(18), height = get32(22), offset = get32(10);
    if (header[28] != 24 || get32(30) != 0) throw std::runtime_error("the baseline reads 24-bit BMP files only");
    RequireDisplayOf32Bits();
    const uint32_t inRow = (width * 3 + 3) / 4 * 4, outRow = width * 4;
    const std::string headers = BitmapFileHeaders(width, height, 32, true);
    const std::string written = NewFileBeside(workPath);
    BenchFile work = BenchFile::ForWriting(written);
    work.Write(headers.data(), headers.size());
    // Both files keep the bottom row first: the same rows lie in the same order.
    const uint32_t bandRows = std::clamp<uint32_t>(kBandBytes / outRow, 1, height);
    std::vector<uint8_t> stored(static_cast<size_t>(bandRows) * inRow), band(static_cast<size_t>(bandRows) * outRow);
    in.Seek(offset);
    for (uint32_t first = 0; first < height; first += bandRows) {
      const uint32_t rows = std::min(bandRows, height - first);
      in.Read(stored.data(), static_cast<size_t>(rows) * inRow);
      for (uint32_t row = 0; row < rows; ++row) {
        const uint8_t* from = stored.data() + static_cast<size_t>(row) * inRow;
        uint8_t* to = band.data() + static_cast<size_t>(row) * outRow;
        for (uint32_t x = 0; x < width; ++x, from += 3, to += 4) {
          to[0] = from[0];
          to[1] = from[1];
          to[2] = from[2];
          to[3] = 0;
        }
      }
      work.Write(band.data(), static_cast<size_t>(rows) * outRow);
    }
    in.Close();
    work.Flush();
    work.Close();
    ReplaceWith(written, workPath);
  });
  WriteResult(result, m);
  return 0;
}

Measurement RunChild(const std::string& arguments, const std::string& resultPath) {
  DeleteFileA(resultPath.c_str());
  const std::string command = RunSelfAndWait(arguments + " \"" + resultPath + "\"");
  Measurement m;
  std::ifstream in(resultPath);
  if (!(in >> m.Seconds >> m.PeakBytes >> m.CpuSeconds)) throw std::runtime_error("no result from " + command);
  in.ignore(1);
  std::getline(in, m.Failure);
  return m;
}

// True when the two files hold the same bytes.
bool SameContent(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
  std::vector<char> x(1 << 20), y(1 << 20);
  while (first && second) {
    first.read(x.data(), static_cast<std::streamsize>(x.size()));
    second.read(y.data(), static_cast<std::streamsize>(y.size()));
    if (first.gcount() != second.gcount() || !std::equal(x.begin(), x.begin() + first.gcount(), y.begin()))
      return false;
  }
  return first.eof() && second.eof();
}

// The program reads its picture list from beside itself: one row, centred.
void WriteListFile(const std::string& picture) {
  std::ofstream list(ListFile(ProgramDirectory()), std::ios::binary | std::ios::trunc);
  list << "[Files]\r\n" << picture << "=0\r\n";
}

std::string WorkBitmap() { return WorkBitmapPath(); }

// Our time and peak memory for one picture, and what became of it.
int RunPicture(const char* picture) {
  WriteListFile(picture);
  const Measurement m = RunChild("ours", ProgramDirectory() + "bench-result.txt");
  std::printf("%s: %.3f s, peak memory +%.1f MB, %s\n", picture, m.Seconds, m.PeakBytes / 1e6,
              m.Failure.empty() ? ("work bitmap of " + std::to_string(FileSize(WorkBitmap())) + " bytes").c_str()
                                : ("\"" + m.Failure + "\"").c_str());
  DeleteFileA(WorkBitmap().c_str());
  return 0;
}

// The medians of one side's runs.
struct Medians {
  double Seconds, CpuSeconds, PeakBytes;
};

Medians MediansOf(const std::vector<Measurement>& runs) {
  std::vector<double> seconds, cpu, peak;
  for (const Measurement& m : runs) {
    seconds.push_back(m.Seconds);
    cpu.push_back(m.CpuSeconds);
    peak.push_back(m.PeakBytes);
  }
  return {Median(seconds), Median(cpu), Median(peak)};
}

// kPairs runs of ours and of the baseline (its arguments before the result file), the order
// alternating; each run printed as it ends.
void RunPairs(const char* name, const std::string& baselineArguments, std::vector<Measurement>& ours,
              std::vector<Measurement>& baseline) {
  const std::string result = ProgramDirectory() + "bench-result.txt";
  for (int run = 0; run < kPairs; ++run) {
    InAlternatingOrder(
        run,
        [&] {
          ours.push_back(RunChild("ours", result));
          if (!ours.back().Failure.empty()) throw std::runtime_error("the renderer failed: " + ours.back().Failure);
        },
        [&] { baseline.push_back(RunChild(baselineArguments, result)); });
    const Measurement &o = ours.back(), &b = baseline.back();
    std::printf("%s run %d (%s first): ours %.3f s, %.4f s CPU, %.2f MB; baseline %.3f s, %.4f s CPU, %.2f MB\n", name,
                run + 1, run % 2 == 0 ? "ours" : "baseline", o.Seconds, o.CpuSeconds, o.PeakBytes / 1e6, b.Seconds,
                b.CpuSeconds, b.PeakBytes / 1e6);
    std::fflush(stdout);
  }
}

void PrintMedians(const char* side, const Medians& m) {
  std::printf("%s: median %.3f s, %.4f s CPU, peak memory +%.2f MB\n", side, m.Seconds, m.CpuSeconds,
              m.PeakBytes / 1e6);
}

// Ours against the baseline for the 24-bit BMP: paired runs, medians, the same bytes.
int RunBmp() {
  const std::string directory = ProgramDirectory();
  const std::string bmp = directory + "bench-6000x4000.bmp";
  if (FileSize(bmp) == 0) WriteTestBmp(bmp);
  WriteListFile(bmp);
  const std::string workBitmap = WorkBitmap();
  const std::string baselineBitmap = WindowsDirectory() + "Solvanta Baseline.bmp";
  std::vector<Measurement> ours, baseline;
  RunPairs("bmp", "bmp-baseline \"" + bmp + "\" \"" + baselineBitmap + "\"", ours, baseline);
  if (!SameContent(workBitmap, baselineBitmap)) {
    std::printf("the work bitmap of the BMP differs from the baseline's\n");
    return 1;
  }
  DeleteFileA(baselineBitmap.c_str());
  const Medians o = MediansOf(ours), b = MediansOf(baseline);
  std::printf("picture: %d x %d 24-bit BMP; work bitmap the same as the baseline's\n", kWidth, kHeight);
  PrintMedians("bmp ours", o);
  PrintMedians("bmp baseline (read, widen and write in bands)", b);
  PrintRatio("bmp cpu", o.CpuSeconds / b.CpuSeconds, 1.1);
  PrintRatio("bmp time", o.Seconds / b.Seconds, 1.1);
  PrintRatio("bmp memory", o.PeakBytes / b.PeakBytes, 1.2);
  return 0;
}

int RunJpeg() {
  const std::string directory = ProgramDirectory();
  const std::string jpeg = directory + "bench-6000x4000.jpg";
  if (FileSize(jpeg) == 0) WriteTestJpeg(jpeg, kWidth, kHeight, 90, 5);
  WriteListFile(jpeg);
  const std::string workBitmap = WorkBitmap();
  const std::string baselineBitmap = WindowsDirectory() + "Solvanta Baseline.bmp";
  std::vector<Measurement> ours, baseline;
  RunPairs("jpeg", "baseline \"" + jpeg + "\" \"" + baselineBitmap + "\"", ours, baseline);
  const double bmpSize = static_cast<double>(FileSize(workBitmap));
  // Both ways must come to the same file: the same decoder, the same format.
  if (bmpSize == 0 || !SameContent(workBitmap, baselineBitmap)) {
    std::printf("the work bitmap (%.0f bytes) differs from the baseline's (%llu bytes)\n", bmpSize,
                static_cast<unsigned long long>(FileSize(baselineBitmap)));
    return 1;
  }
  DeleteFileA(baselineBitmap.c_str());
  const Medians o = MediansOf(ours), b = MediansOf(baseline);
  std::printf("picture: %d x %d JPEG, %llu bytes; work bitmap: %.0f bytes, the same as the baseline's\n", kWidth,
              kHeight, static_cast<unsigned long long>(FileSize(jpeg)), bmpSize);
  PrintMedians("jpeg ours (the renderer, up to the work bitmap)", o);
  PrintMedians("jpeg baseline (libjpeg-turbo in bands, each band at its place)", b);
  PrintRatio("jpeg time", o.Seconds / b.Seconds, 1.05);
  PrintRatio("jpeg cpu", o.CpuSeconds / b.CpuSeconds, 1.05);
  PrintRatio("jpeg memory", o.PeakBytes / b.PeakBytes, 1.2);
  return 0;
}

int RunAll() { return RunBmp() != 0 ? 1 : RunJpeg(); }
}  // namespace

int main(int argc, char** argv) {
  try {
    Application.Initialize();
    Application.SetTitle("Solvanta' Tapestrel");
    if (argc == 3 && std::strcmp(argv[1], "ours") == 0) return RunOurs(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "baseline") == 0) return RunBaseline(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "bmp-baseline") == 0) return RunBmpBaseline(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "picture") == 0) return RunPicture(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "bmp") == 0) return RunBmp();
    if (argc == 2 && std::strcmp(argv[1], "jpeg") == 0) return RunJpeg();
    return RunAll();
  } catch (const std::exception& e) {
    std::printf("render_bench failed: %s\n", e.what());
    return 1;
  }
}
