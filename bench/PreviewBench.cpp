// Benchmark of the preview of a large JPEG: how far the memory of the process rises while the
// preview reads a 12000 x 12000 picture for its box (150 x 105), against the best known way in
// the same run: libjpeg-turbo reading the file as it decodes, at the smallest scale that covers
// the box, one row at a time. Each measurement runs in a fresh child process, so that its peak
// is its own; the figures are medians of several runs.
//
// Usage: preview_bench                       runs everything and prints the figures
//        preview_bench ours JPEG RESULT | baseline JPEG RESULT   (one measurement)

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

#include "base/Exceptions.h"
#include "win/Application.h"
#include "win/Graphics.h"

namespace {
constexpr int kSide = 12000, kRuns = 5;
constexpr int kBoxWidth = 150, kBoxHeight = 105;

std::string ProgramDirectory() {
  const std::string exe = Application.ExeName();
  return exe.substr(0, exe.find_last_of('\\') + 1);
}

uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The peak of the working set counts from here on: under Wine it is the process's high-water
// mark, which Linux resets through /proc (else the peak of the start-up would count).
void ResetPeakMemory() {
  HANDLE file = CreateFileA("Z:\\proc\\self\\clear_refs", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, "5", 1, &written, nullptr);
  CloseHandle(file);
}

PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters;
}

// How far the working set rose above where it stood, in bytes, while `work` ran.
template <typename Work>
double PeakIncrease(Work&& work) {
  ResetPeakMemory();
  const PROCESS_MEMORY_COUNTERS before = Memory();
  work();
  return static_cast<double>(Memory().PeakWorkingSetSize) - static_cast<double>(before.WorkingSetSize);
}

// A photograph-like picture (gradients, texture, noise), so that its file is as large as a
// photograph's of that size.
void WriteTestJpeg(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = kSide;
  info.image_height = kSide;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(kSide * 3);
  uint32_t noise = 12345;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>(noise >> 28) - 8;
      const int texture = ((x / 7) ^ (y / 5)) & 15;
      row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(x * 200 / kSide + texture + grain, 0, 255));
      row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(y * 220 / kSide + grain, 0, 255));
      row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(255 - (x + y) * 255 / (2 * kSide) + texture, 0, 255));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

void WriteResult(const char* path, double peak, const std::string& failure) {
  std::ofstream out(path);
  out << peak << '\n' << failure << '\n';
}

// The program's preview read: the picture object loaded for the box.
int RunOurs(const char* jpeg, const char* result) {
  std::string failure;
  TPicture picture;
  const double peak = PeakIncrease([&] {
    try {
      picture.LoadPreviewFromFile(jpeg, kBoxWidth, kBoxHeight);
      if (picture.Width() != kSide) failure = "the picture has the wrong size";
    } catch (const Exception& e) {
      failure = e.Message();
    }
  });
  WriteResult(result, peak, failure);
  return 0;
}

// The best known way: libjpeg-turbo reads the file as it decodes, at 1/8, a row at a time.
int RunBaseline(const char* jpeg, const char* result) {
  const double peak = PeakIncrease([&] {
    FILE* in = std::fopen(jpeg, "rb");
    if (!in) throw std::runtime_error("the baseline cannot open the picture");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    std::vector<uint8_t> row(static_cast<size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
      JSAMPROW rows[1] = {row.data()};
      jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
  });
  WriteResult(result, peak, "");
  return 0;
}

// One measurement in a child process: its peak increase, and the failure it met.
double RunChild(const std::string& arguments, const std::string& resultPath, std::string& failure) {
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
  std::ifstream in(resultPath);
  double peak = 0;
  if (!(in >> peak)) throw std::runtime_error("no result from " + command);
  in.ignore(1);
  std::getline(in, failure);
  return peak;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int RunAll() {
  const std::string jpeg = ProgramDirectory() + "bench-12000x12000.jpg";
  if (FileSize(jpeg) == 0) WriteTestJpeg(jpeg);
  const std::string result = ProgramDirectory() + "preview-result.txt";
  std::vector<double> ours, baseline;
  for (int run = 0; run < kRuns; ++run) {
    std::string failure;
    ours.push_back(RunChild("ours \"" + jpeg + "\"", result, failure));
    if (!failure.empty()) throw std::runtime_error("the preview failed: " + failure);
    baseline.push_back(RunChild("baseline \"" + jpeg + "\"", result, failure));
    std::printf("run %d: ours +%.2f MiB, baseline +%.2f MiB\n", run + 1, ours.back() / 1048576,
                baseline.back() / 1048576);
  }
  std::printf("picture: %d x %d JPEG, %.1f MiB\n", kSide, kSide, static_cast<double>(FileSize(jpeg)) / 1048576);
  std::printf("ours (the preview's read for its box): median peak memory +%.2f MiB\n", Median(ours) / 1048576);
  std::printf("baseline (libjpeg-turbo from the file at 1/8): median peak memory +%.2f MiB\n",
              Median(baseline) / 1048576);
  std::printf("preview memory ratio: %.3f\n", Median(ours) / Median(baseline));
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  try {
    Application.Initialize();
    if (argc == 4 && std::strcmp(argv[1], "ours") == 0) return RunOurs(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "baseline") == 0) return RunBaseline(argv[2], argv[3]);
    return RunAll();
  } catch (const std::exception& e) {
    std::printf("preview_bench failed: %s\n", e.what());
    return 1;
  }
}
