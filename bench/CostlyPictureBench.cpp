// Benchmark of pictures that ask for much work from a small file: how long the renderer (the
// change at start) and the preview each take to draw or refuse them, against the same two for
// a 24 MP JPEG, the largest work that a real picture commonly asks for, in the same run. Each
// measurement runs in a fresh child process, ended when it runs past kChildLimitMs (then the
// time shows as more than the limit). The figures are the medians of a few runs; each ratio is
// the picture's time over the JPEG's.
//
// Usage: costly_picture_bench                  the costly metafiles of the tests and a JPEG of a
//                                              flood of scans
//        costly_picture_bench [-runs N] FILE... these files, measured N times each (3)
//        costly_picture_bench render FILE RESULT | preview FILE RESULT   (one measurement)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchChild.h"
#include "BenchPictures.h"
#include "BenchSupport.h"
#include "base/Exceptions.h"
#include "support/ProgramPlaces.h"
#include "support/pictures/TestPictures.h"
#include "ui/main/FormMain.h"
#include "win/dialogs/PreviewPicture.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"

namespace {
constexpr DWORD kChildLimitMs = 60000;

// The time of one measurement and the message that ended it, if one did.
struct Timing {
  double Seconds = 0;
  std::string Failure;
  bool TimedOut = false;
};

template <typename Work>
void MeasureInto(const char* result, Work&& work) {
  Timing t;
  const double start = WallSeconds();
  try {
    work();
  } catch (const Exception& e) {
    t.Failure = e.Message();
  }
  t.Seconds = WallSeconds() - start;
  std::ofstream out(result);
  out << t.Seconds << '\n' << t.Failure << '\n';
}

// The program reads its picture list from beside itself: one row, centred.
void WriteListFile(const std::string& picture) {
  std::ofstream list(ListFile(ProgramDirectory()), std::ios::binary | std::ios::trunc);
  list << "[Files]\r\n" << picture << "=0\r\n";
}

int RunRender(const char* picture, const char* result) {
  WriteListFile(picture);
  Application.CreateForm(FormMain);
  MeasureInto(result, [] { FormMain->RenderWorkBitmap(0); });
  Application.DestroyForms();
  return 0;
}

// The preview as the pane does it: the picture read for the pane, then painted into it.
int RunPreview(const char* picture, const char* result) {
  MeasureInto(result, [&] {
    TPreviewPicture preview{TFilePath::FromAnsi(picture)};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 154, 109);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.hDC = dc;
    item.rcItem = {0, 0, 154, 109};
    PaintPreviewPane(item, &preview);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  });
  return 0;
}

// Runs this benchmark again for one measurement, ending it past the limit.
Timing RunChild(const std::string& arguments, const std::string& result) {
  DeleteFileA(result.c_str());
  std::string command = "\"" + AnsiOfWide(Application.ExeName()) + "\" " + arguments + " \"" + result + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    throw std::runtime_error("cannot start " + command);
  Timing t;
  if (WaitForSingleObject(process.hProcess, kChildLimitMs) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    t.TimedOut = true;
    t.Seconds = kChildLimitMs / 1000.0;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (t.TimedOut) return t;
  std::ifstream in(result);
  if (!(in >> t.Seconds)) throw std::runtime_error("no result from " + command);
  in.ignore(1);
  std::getline(in, t.Failure);
  return t;
}

Timing MedianOf(const std::string& mode, const std::string& picture, int runs) {
  const std::string result = ProgramDirectory() + "bench-result.txt";
  std::vector<Timing> timings;
  for (int run = 0; run < runs; ++run) {
    timings.push_back(RunChild(mode + " \"" + picture + "\"", result));
    if (timings.back().TimedOut) return timings.back();  // one is enough to know
  }
  std::vector<double> seconds;
  for (const Timing& t : timings) seconds.push_back(t.Seconds);
  Timing median = timings.front();
  median.Seconds = Median(seconds);
  return median;
}

std::string Describe(const Timing& t) {
  if (t.TimedOut) return "more than " + std::to_string(kChildLimitMs / 1000) + " s (ended)";
  char text[64];
  std::snprintf(text, sizeof(text), "%.3f s", t.Seconds);
  return std::string(text) + (t.Failure.empty() ? ", drawn" : ", \"" + t.Failure + "\"");
}

int RunAll(std::vector<std::string> pictures, int runs) {
  const std::string jpeg = ProgramDirectory() + "bench-24mp.jpg";
  if (FileSize(jpeg) == 0) WriteTestJpeg(jpeg, 6000, 4000, 90, 5);
  const Timing jpegRender = MedianOf("render", jpeg, runs), jpegPreview = MedianOf("preview", jpeg, runs);
  std::printf("24 MP JPEG: render %s, preview %s\n", Describe(jpegRender).c_str(), Describe(jpegPreview).c_str());
  if (pictures.empty()) {
    for (const std::string& name : kCostlyMetafiles) pictures.push_back(TestPicture(name));
    pictures.push_back(TestPicture("flood-scans.jpg"));
  }
  for (const std::string& picture : pictures) {
    const Timing render = MedianOf("render", picture, runs), preview = MedianOf("preview", picture, runs);
    const std::string name = picture.substr(picture.find_last_of('\\') + 1);
    std::printf("%s: render %s, preview %s\n", name.c_str(), Describe(render).c_str(), Describe(preview).c_str());
    std::printf("%s render ratio: %.2f%s\n", name.c_str(), render.Seconds / jpegRender.Seconds,
                render.TimedOut ? " at least" : "");
    std::printf("%s preview ratio: %.2f%s\n", name.c_str(), preview.Seconds / jpegPreview.Seconds,
                preview.TimedOut ? " at least" : "");
    std::fflush(stdout);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  try {
    Application.Initialize();
    Application.SetTitle("Solvanta' Tapestrel");
    if (argc == 4 && std::strcmp(argv[1], "render") == 0) return RunRender(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "preview") == 0) return RunPreview(argv[2], argv[3]);
    int runs = 3, first = 1;
    if (argc >= 3 && std::strcmp(argv[1], "-runs") == 0) {
      runs = std::max(1, std::atoi(argv[2]));
      first = 3;
    }
    return RunAll(std::vector<std::string>(argv + first, argv + argc), runs);
  } catch (const std::exception& e) {
    std::printf("costly_picture_bench failed: %s\n", e.what());
    return 1;
  }
}
