// Benchmark of a long picture list: the real program started and closed with 1, 10,000 and
// 30,000 rows in its list file, against a baseline list-view program (ListBaseline.cpp) that
// reads the same file, shows the rows in a list view and writes them back at its close, in
// pairs of runs whose order alternates. The start is timed from the moment the main window
// exists until the program waits for input, the close from the close message until the process
// has ended. During the start the window is sent empty messages, and the longest wait for an
// answer is shown beside the times. Each size ends with a line "start and close at N rows
// ratio:", ours over the baseline's (medians of the sums).
//
// Usage: list_bench [ROWS...]   (default 1 10000 30000)

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string ListOfRows(int rows) {
  std::string text = "[Files]\r\n";
  for (int i = 0; i < rows; ++i)
    text += "C:\\Pictures\\Folder " + std::to_string(i / 100) + "\\picture " + std::to_string(i) +
            ".jpg=" + std::to_string(i % 3) + "\r\n";
  return text;
}

struct Timing {
  double Start = 0;
  double Close = 0;
  double LongestUnanswered = 0;  // the longest a message waited for an answer during the start
};

// Sends the window an empty message again and again until the start ends, and keeps the
// longest wait for an answer.
double LongestWaitDuringStart(HWND window, HANDLE process) {
  double longest = 0;
  while (WaitForInputIdle(process, 0) == WAIT_TIMEOUT) {
    const Clock::time_point sent = Clock::now();
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
    longest = std::max(longest, SecondsSince(sent));
  }
  return longest;
}

Timing Run(const std::string& exe, const char* windowClass, int rows) {
  DeleteSolvantaKey();
  const std::string listFile = ListFile();
  const std::string list = ListOfRows(rows);
  WriteFileBytes(listFile, list);
  KorvexProcess program(exe);
  HWND main = nullptr;
  // Looked for without a timed wait, whose step of a millisecond or more would be a fifth of a
  // start with one row.
  while (!(main = program.FindWindowOfClass(windowClass))) {
    if (!program.Running()) throw std::runtime_error("the program ended before its window came");
    SwitchToThread();
  }
  const Clock::time_point windowSeen = Clock::now();
  Timing timing;
  timing.LongestUnanswered = LongestWaitDuringStart(main, program.Process());
  if (WaitForInputIdle(program.Process(), 600000) != 0) throw std::runtime_error("the start did not end");
  timing.Start = SecondsSince(windowSeen);
  const Clock::time_point closeSent = Clock::now();
  PostMessageA(main, WM_CLOSE, 0, 0);
  if (!program.WaitForExit(std::chrono::minutes(10))) throw std::runtime_error("the close did not end");
  timing.Close = SecondsSince(closeSent);
  if (ReadFileBytes(listFile) != list) throw std::runtime_error("the list came back changed");
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<int> rows;
    for (int i = 1; i < argc; ++i) rows.push_back(std::atoi(argv[i]));
    if (rows.empty()) rows = {1, 10000, 30000};
    const int runs = std::max(1, std::atoi(EnvironmentValue("KORVEX_LIST_RUNS").c_str()));
    const std::string exe = KorvexProcess::Install(kProgramDir);
    const std::string baseline = std::string(kProgramDir) + "list_baseline.exe";
    if (!CopyFileA(WindowsPathOf(EnvironmentValue("KORVEX_LIST_BASELINE")).c_str(), baseline.c_str(), FALSE))
      throw std::runtime_error("cannot copy the baseline program");
    std::printf("%8s %10s %10s %18s %14s %14s\n", "rows", "start s", "close s", "longest wait s", "base start s",
                "base close s");
    for (int count : rows) {
      std::vector<double> ours, base;
      for (int run = 0; run < runs; ++run) {
        Timing timing, baseTiming;
        InAlternatingOrder(
            run, [&] { timing = Run(exe, "TFormMain", count); },
            [&] { baseTiming = Run(baseline, "ListBaseline", count); });
        ours.push_back(timing.Start + timing.Close);
        base.push_back(baseTiming.Start + baseTiming.Close);
        std::printf("%8d %10.3f %10.3f %18.3f %14.3f %14.3f\n", count, timing.Start, timing.Close,
                    timing.LongestUnanswered, baseTiming.Start, baseTiming.Close);
        std::fflush(stdout);
      }
      std::printf("start and close at %d rows ratio: %.2f\n", count, Median(ours) / Median(base));
      std::fflush(stdout);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "list_bench: %s\n", e.what());
    return 1;
  }
}
