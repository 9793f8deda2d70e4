// Benchmark of the wallpaper renderer: a 6000 x 4000 JPEG into the work bitmap through the
// program's renderer, against the best known way to do the same work in the same run:
// libjpeg-turbo decoding the file in bands of rows, each band written at its place in the BMP
// file, the same bytes in the end. Neither side tells the desktop (whose reload of the file
// costs the same either way). Each measurement runs in a fresh child process, so that its
// peak memory is its own; the figures are the medians of several runs, and both ratios are
// ours over the baseline's.
//
// The same for a 24-bit BMP of 6000 x 4000 on a 32-bit display, against reading, widening and
// writing it in bands; its CPU time is measured as well.
//
// Usage: render_bench                 runs everything and prints the figures
//        render_bench bmp             the BMP alone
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
#include "formats/BmpFormat.h"
#include "support/BitmapFileHeaders.h"
#include "support/ProgramPlaces.h"
#include "ui/main/FormMain.h"
#include "win/Application.h"
#include "win/Files.h"
#include "win/Handles.h"

namespace {
constexpr int kWidth = 6000, kHeight = 4000, kRuns = 9;

std::string WindowsDirectory() {
  char buffer[MAX_PATH];
  const UINT length = GetWindowsDirectoryA(buffer, MAX_PATH);
  std::string directory(buffer, length);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory;
}

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// What one measurement reports: its time, how far its memory rose above where it started, and
// the message of the failure that ended it, if one did.
struct Measurement {
  double Seconds = 0;
  double PeakBytes = 0;
  std::string Failure;
  double CpuSeconds = 0;  // user and kernel time of the process
};

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

template <typename Work>
Measurement Measure(Work&& work) {
  ResetPeakMemory();
  const PROCESS_MEMORY_COUNTERS before = Memory();
  Measurement m;
  const double start = Now(), cpuStart = ProcessCpuSeconds();
  try {
    work();
  } catch (const Exception& e) {
    m.Failure = e.Message();
  }
  m.Seconds = Now() - start;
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

// The best known way: libjpeg-turbo reads the file as it decodes, straight into a band of rows
// in the file's own order and format (the fourth byte of each pixel 0), and each band is
// written at its place in the file.
int RunBaseline(const char* jpegPath, const char* bmpPath, const char* result) {
  const Measurement m = Measure([&] {
    FILE* in = std::fopen(jpegPath, "rb");
    if (!in) throw std::runtime_error("the baseline cannot open the picture");
    std::setvbuf(in, nullptr, _IOFBF, 64 << 10);
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (depth != 32) throw std::runtime_error("the baseline needs a display of 32 bits per pixel");
    const TBmpLayout layout = *MakeBmpLayout(info.output_width, info.output_height, 32);
    UniqueFile out(CreateFileA(bmpPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) throw std::runtime_error("the baseline cannot create the bitmap");
    const auto headers = BmpHeaders(layout);
    WriteExactly(out.Get(), headers.data(), headers.size());
    const uint32_t bandRows = BmpBandRows(layout, 2u << 20);
    std::vector<uint8_t> band(static_cast<size_t>(bandRows) * layout.RowSize);
    for (uint32_t first = 0; first < layout.Height; first += bandRows) {
      const uint32_t rows = std::min(bandRows, layout.Height - first);
      while (info.output_scanline < first + rows) {
        JSAMPROW pointers[16];
        const uint32_t count = std::min<uint32_t>(16, first + rows - info.output_scanline);
        for (uint32_t i = 0; i < count; ++i)
          pointers[i] = band.data() + static_cast<size_t>(first + rows - 1 - info.output_scanline - i) * layout.RowSize;
        const uint32_t got = jpeg_read_scanlines(&info, pointers, count);
        for (uint32_t i = 0; i < got; ++i) {
          auto* pixels = reinterpret_cast<uint32_t*>(pointers[i]);
          for (uint32_t x = 0; x < layout.Width; ++x) pixels[x] &= 0x00FFFFFFu;
        }
      }
      LARGE_INTEGER at{};
      at.QuadPart = static_cast<LONGLONG>(BmpRowsOffset(layout, first, rows));
      if (!SetFilePointerEx(out.Get(), at, nullptr, FILE_BEGIN)) throw std::runtime_error("the baseline cannot seek");
      WriteExactly(out.Get(), band.data(), static_cast<size_t>(rows) * layout.RowSize);
    }
    out.Reset();
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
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
// work bitmap. Its headers are read here and written field by field.
int RunBmpBaseline(const char* bmpPath, const char* workPath, const char* result) {
  const Measurement m = Measure([&] {
    UniqueFile in(CreateFileA(bmpPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!in) throw std::runtime_error("the baseline cannot open the picture");
    uint8_t header[54];
    ReadExactly(in.Get(), header, sizeof(header));
    auto get32 = [&](int at) {
      uint32_t value;
      std::memcpy(&value, header + at, 4);
      return value;
    };
    const uint32_t width = get32(18), height = get32(22), offset = get32(10);
    if (header[28] != 24 || get32(30) != 0) throw std::runtime_error("the baseline reads 24-bit BMP files only");
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (depth != 32) throw std::runtime_error("the baseline needs a display of 32 bits per pixel");
    const uint32_t inRow = (width * 3 + 3) / 4 * 4, outRow = width * 4;
    const std::string out = BitmapFileHeaders(width, height, 32, true);
    UniqueFile work(CreateFileA(workPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!work) throw std::runtime_error("the baseline cannot create the bitmap");
    WriteExactly(work.Get(), out.data(), out.size());
    // Both files keep the bottom row first: the same rows lie in the same order.
    const uint32_t bandRows = std::max<uint32_t>(1, (2u << 20) / outRow);
    std::vector<uint8_t> stored(static_cast<size_t>(bandRows) * inRow), band(static_cast<size_t>(bandRows) * outRow);
    SeekTo(in.Get(), offset);
    for (uint32_t first = 0; first < height; first += bandRows) {
      const uint32_t rows = std::min(bandRows, height - first);
      ReadExactly(in.Get(), stored.data(), static_cast<size_t>(rows) * inRow);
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
      WriteExactly(work.Get(), band.data(), static_cast<size_t>(rows) * outRow);
    }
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

// Ours against the baseline for the 24-bit BMP: paired runs, medians, the same bytes.
int RunBmp() {
  const std::string directory = ProgramDirectory();
  const std::string bmp = directory + "bench-6000x4000.bmp";
  if (FileSize(bmp) == 0) WriteTestBmp(bmp);
  WriteListFile(bmp);
  const std::string workBitmap = WorkBitmap();
  const std::string baselineBitmap = WindowsDirectory() + "Solvanta Baseline.bmp";
  const std::string result = directory + "bench-result.txt";
  std::vector<double> oursCpu, oursPeak, baseCpu, basePeak;
  for (int run = 0; run < kRuns; ++run) {
    const Measurement ours = RunChild("ours", result);
    const Measurement base = RunChild("bmp-baseline \"" + bmp + "\" \"" + baselineBitmap + "\"", result);
    if (!ours.Failure.empty()) throw std::runtime_error("the renderer failed: " + ours.Failure);
    std::printf("bmp run %d: ours %.3f s CPU (%.3f s), %.2f MB; baseline %.3f s CPU (%.3f s), %.2f MB\n", run + 1,
                ours.CpuSeconds, ours.Seconds, ours.PeakBytes / 1e6, base.CpuSeconds, base.Seconds,
                base.PeakBytes / 1e6);
    oursCpu.push_back(ours.CpuSeconds);
    oursPeak.push_back(ours.PeakBytes);
    baseCpu.push_back(base.CpuSeconds);
    basePeak.push_back(base.PeakBytes);
  }
  if (!SameContent(workBitmap, baselineBitmap)) {
    std::printf("the work bitmap of the BMP differs from the baseline's\n");
    return 1;
  }
  DeleteFileA(baselineBitmap.c_str());
  std::printf("picture: %d x %d 24-bit BMP; work bitmap the same as the baseline's\n", kWidth, kHeight);
  std::printf("bmp ours: median %.3f s CPU, peak memory %.2f MB\n", Median(oursCpu), Median(oursPeak) / 1e6);
  std::printf("bmp baseline (read, widen and write in bands): median %.3f s CPU, peak memory %.2f MB\n",
              Median(baseCpu), Median(basePeak) / 1e6);
  std::printf("bmp cpu ratio: %.3f\n", Median(oursCpu) / Median(baseCpu));
  std::printf("bmp memory ratio: %.3f\n", Median(oursPeak) / Median(basePeak));
  return 0;
}

int RunAll() {
  if (RunBmp() != 0) return 1;
  const std::string directory = ProgramDirectory();
  const std::string jpeg = directory + "bench-6000x4000.jpg";
  if (FileSize(jpeg) == 0) WriteTestJpeg(jpeg, kWidth, kHeight, 90, 5);
  WriteListFile(jpeg);
  const std::string workBitmap = WorkBitmap();
  const std::string baselineBitmap = WindowsDirectory() + "Solvanta Baseline.bmp";
  const std::string result = directory + "bench-result.txt";

  std::vector<double> oursTime, oursPeak, baseTime, basePeak;
  for (int run = 0; run < kRuns; ++run) {
    const Measurement ours = RunChild("ours", result);
    const Measurement base = RunChild("baseline \"" + jpeg + "\" \"" + baselineBitmap + "\"", result);
    if (!ours.Failure.empty()) throw std::runtime_error("the renderer failed: " + ours.Failure);
    std::printf("run %d: ours %.3f s, %.2f MB; baseline %.3f s, %.2f MB\n", run + 1, ours.Seconds, ours.PeakBytes / 1e6,
                base.Seconds, base.PeakBytes / 1e6);
    oursTime.push_back(ours.Seconds);
    oursPeak.push_back(ours.PeakBytes);
    baseTime.push_back(base.Seconds);
    basePeak.push_back(base.PeakBytes);
  }
  const double bmpSize = static_cast<double>(FileSize(workBitmap));
  // Both ways must come to the same file: the same decoder, the same format.
  if (bmpSize == 0 || !SameContent(workBitmap, baselineBitmap)) {
    std::printf("the work bitmap (%.0f bytes) differs from the baseline's (%llu bytes)\n", bmpSize,
                static_cast<unsigned long long>(FileSize(baselineBitmap)));
    return 1;
  }
  DeleteFileA(baselineBitmap.c_str());
  std::printf("picture: %d x %d JPEG, %llu bytes; work bitmap: %.0f bytes, the same as the baseline's\n", kWidth,
              kHeight, static_cast<unsigned long long>(FileSize(jpeg)), bmpSize);
  std::printf("ours (the renderer, up to the work bitmap): median %.3f s, peak memory %.2f MB\n", Median(oursTime),
              Median(oursPeak) / 1e6);
  std::printf("baseline (libjpeg-turbo in bands, each band at its place): median %.3f s, peak memory %.2f MB\n",
              Median(baseTime), Median(basePeak) / 1e6);
  std::printf("time ratio: %.3f\n", Median(oursTime) / Median(baseTime));
  std::printf("memory ratio: %.3f\n", Median(oursPeak) / Median(basePeak));
  return 0;
}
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
    return RunAll();
  } catch (const std::exception& e) {
    std::printf("render_bench failed: %s\n", e.what());
    return 1;
  }
}
