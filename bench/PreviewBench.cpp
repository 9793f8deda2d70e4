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

#include "BenchChild.h"
#include "BenchPictures.h"
#include "BenchSupport.h"
#include "base/Exceptions.h"
#include "win/Application.h"
#include "win/Picture.h"

namespace {
constexpr int kSide = 12000, kRuns = 5;
constexpr int kBoxWidth = 150, kBoxHeight = 105;

// How far the working set rose above where it stood, in bytes, while `work` ran.
template <typename Work>
double PeakIncrease(Work&& work) {
  ResetPeakMemory();
  const PROCESS_MEMORY_COUNTERS before = Memory();
  work();
  return static_cast<double>(Memory().PeakWorkingSetSize) - static_cast<double>(before.WorkingSetSize);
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
      picture.LoadPreviewFromFile(TFilePath::FromAnsi(jpeg), kBoxWidth, kBoxHeight);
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
  const std::string command = RunSelfAndWait(arguments + " \"" + resultPath + "\"");
  std::ifstream in(resultPath);
  double peak = 0;
  if (!(in >> peak)) throw std::runtime_error("no result from " + command);
  in.ignore(1);
  std::getline(in, failure);
  return peak;
}

int RunAll() {
  const std::string jpeg = ProgramDirectory() + "bench-12000x12000.jpg";
  if (FileSize(jpeg) == 0) WriteTestJpeg(jpeg, kSide, kSide, 85, 4);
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
