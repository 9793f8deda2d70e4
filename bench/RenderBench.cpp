// Benchmark of the wallpaper renderer: a 6000 x 4000 JPEG through ChangeWallpaper against
// the plain way (libjpeg decodes the whole picture into memory, then the BMP is written row
// by row), in the same run. Each measurement runs in a fresh child process, so that its peak
// memory is its own; the figures are the medians of several runs.
//
// Usage: render_bench            runs everything and prints the figures
//        render_bench ours JPEG RESULT | baseline JPEG BMP RESULT   (one measurement)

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

#include "ui/main/FormMain.h"
#include "win/Application.h"
#include "win/BmpFormat.h"

namespace {
constexpr int kWidth = 6000, kHeight = 4000, kRuns = 5;

std::string ProgramDirectory() {
  const std::string exe = Application.ExeName();
  return exe.substr(0, exe.find_last_of('\\') + 1);
}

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

PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters;
}

// What one measurement reports: its time and how far its memory rose above where it started.
struct Measurement {
  double Seconds = 0;
  double PeakBytes = 0;
};

template <typename Work>
Measurement Measure(Work&& work) {
  const PROCESS_MEMORY_COUNTERS before = Memory();
  const double start = Now();
  work();
  Measurement m;
  m.Seconds = Now() - start;
  const PROCESS_MEMORY_COUNTERS after = Memory();
  m.PeakBytes = static_cast<double>(after.PeakWorkingSetSize) - static_cast<double>(before.WorkingSetSize);
  return m;
}

void WriteResult(const char* path, const Measurement& m) {
  std::ofstream out(path);
  out << m.Seconds << ' ' << m.PeakBytes << '\n';
}

// A photograph-like test picture: smooth gradients under fine texture and noise.
void WriteTestJpeg(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(kWidth * 3);
  uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>(noise >> 27) - 16;
      const int texture = ((x / 7) ^ (y / 5)) & 31;
      row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(x * 200 / kWidth + texture + grain, 0, 255));
      row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(y * 220 / kHeight + grain, 0, 255));
      row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(255 - (x + y) * 255 / (kWidth + kHeight) + texture, 0, 255));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

int RunOurs(const char* result) {
  Application.CreateForm(FormMain);
  const Measurement m = Measure([] { FormMain->ChangeWallpaper(0); });
  WriteResult(result, m);
  Application.DestroyForms();
  return 0;
}

// The plain way: the whole picture decoded into memory by libjpeg, then written bottom row
// first at the display's depth, one converted row at a time.
int RunBaseline(const char* jpegPath, const char* bmpPath, const char* result) {
  const Measurement m = Measure([&] {
    FILE* in = std::fopen(jpegPath, "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    std::vector<uint8_t> pixels(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
      JSAMPROW rows[1] = {pixels.data() + stride * info.output_scanline};
      jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);

    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL) == 16 ? 16 : 32;
    ReleaseDC(nullptr, screen);
    const auto layout = *MakeBmpLayout(info.output_width, info.output_height, depth == 16 ? 16 : 32);
    FILE* out = std::fopen(bmpPath, "wb");
    const auto headers = BmpHeaders(layout);
    std::fwrite(headers.data(), 1, headers.size(), out);
    std::vector<uint8_t> row(layout.RowSize);
    for (int y = static_cast<int>(layout.Height) - 1; y >= 0; --y) {
      const uint8_t* source = pixels.data() + stride * static_cast<size_t>(y);
      for (uint32_t x = 0; x < layout.Width; ++x) {
        row[x * 4 + 0] = source[x * 3 + 0];
        row[x * 4 + 1] = source[x * 3 + 1];
        row[x * 4 + 2] = source[x * 3 + 2];
        row[x * 4 + 3] = 0;
      }
      std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
  });
  WriteResult(result, m);
  return 0;
}

Measurement RunChild(const std::string& arguments, const std::string& resultPath) {
  DeleteFileA(resultPath.c_str());
  std::string command = "\"" + Application.ExeName() + "\" " + arguments + " \"" + resultPath + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    throw std::runtime_error("cannot start " + command);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  Measurement m;
  std::ifstream in(resultPath);
  if (!(in >> m.Seconds >> m.PeakBytes)) throw std::runtime_error("no result from " + command);
  return m;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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

uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

int RunAll() {
  const std::string directory = ProgramDirectory();
  const std::string jpeg = directory + "bench-6000x4000.jpg";
  if (FileSize(jpeg) == 0) WriteTestJpeg(jpeg);
  // The program reads its picture list from beside itself: one row, centred.
  {
    std::ofstream list(directory + "korvex.ini", std::ios::binary | std::ios::trunc);
    list << "[Files]\r\n" << jpeg << "=0\r\n";
  }
  const std::string workBitmap = WindowsDirectory() + "Solvanta Wallpaper.bmp";
  const std::string baselineBitmap = WindowsDirectory() + "Solvanta Baseline.bmp";
  const std::string result = directory + "bench-result.txt";

  std::vector<double> oursTime, oursPeak, baseTime, basePeak;
  for (int run = 0; run < kRuns; ++run) {
    const Measurement ours = RunChild("ours \"" + jpeg + "\"", result);
    const Measurement base = RunChild("baseline \"" + jpeg + "\" \"" + baselineBitmap + "\"", result);
    std::printf("run %d: ours %.3f s, %.1f MB; baseline %.3f s, %.1f MB\n", run + 1, ours.Seconds,
                ours.PeakBytes / 1e6, base.Seconds, base.PeakBytes / 1e6);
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
  std::printf("picture: %d x %d JPEG, %llu bytes; work bitmap: %.0f bytes, the same as the baseline's\n", kWidth, kHeight,
              static_cast<unsigned long long>(FileSize(jpeg)), bmpSize);
  std::printf("ours (ChangeWallpaper): median %.3f s, peak memory %.1f MB\n", Median(oursTime),
              Median(oursPeak) / 1e6);
  std::printf("baseline (libjpeg + plain BMP write): median %.3f s, peak memory %.1f MB\n", Median(baseTime),
              Median(basePeak) / 1e6);
  std::printf("time ratio: %.2f\n", Median(oursTime) / Median(baseTime));
  std::printf("memory ratio: %.1f\n", Median(oursPeak) / bmpSize);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  try {
    Application.Initialize();
    Application.SetTitle("Solvanta' Tapestrel");
    if (argc == 4 && std::strcmp(argv[1], "ours") == 0) return RunOurs(argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "baseline") == 0) return RunBaseline(argv[2], argv[3], argv[4]);
    return RunAll();
  } catch (const std::exception& e) {
    std::printf("render_bench failed: %s\n", e.what());
    return 1;
  }
}
