// Benchmark of a long picture list: the real program started and closed with 1, 1,000, 3,000
// and 10,000 rows in its list file. The start is timed from the moment its main window exists
// until it waits for input, the close from the close message until the process has ended.
// The last line compares the work at 10,000 rows with the work at 1,000: a program that is
// linear in the rows gives about 10. During the start the window is sent empty messages, and
// the longest wait for an answer is shown beside the times.
//
// Usage: list_bench [ROWS...]   (default 1 1000 3000 10000)

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/KorvexProcess.h"
#include "support/WineTestSupport.h"

namespace {

const char kProgramDir[] = "C:\\Program Files\\Solvanta\\";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string ListOfRows(int rows) {
  std::string text = "[Files]\r\n";
  for (int i = 0; i < rows; ++i)
    text += "C:\\Pictures\\Folder " + std::to_string(i / 100) + "\\picture " + std::to_string(i) + ".jpg=" +
            std::to_string(i % 3) + "\r\n";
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

Timing Run(const std::string& exe, int rows) {
  DeleteUserKey("Software\\Solvanta");
  const std::string listFile = std::string(kProgramDir) + "korvex.ini";
  const std::string list = ListOfRows(rows);
  WriteFileBytes(listFile, list);
  KorvexProcess program(exe);
  HWND main = nullptr;
  while (!(main = program.FindWindowOfClass("TFormMain"))) {
    if (!program.Running()) throw std::runtime_error("the program ended before its window came");
    WaitForSingleObject(program.Process(), 1);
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
    if (rows.empty()) rows = {1, 1000, 3000, 10000};
    const std::string exe = KorvexProcess::Install(kProgramDir);
    std::map<int, Timing> timings;
    std::printf("%8s %10s %10s %18s\n", "rows", "start s", "close s", "longest wait s");
    for (int count : rows) {
      const Timing timing = Run(exe, count);
      timings[count] = timing;
      std::printf("%8d %10.3f %10.3f %18.3f\n", count, timing.Start, timing.Close, timing.LongestUnanswered);
      std::fflush(stdout);
    }
    if (timings.count(1000) && timings.count(10000)) {
      const double small = timings[1000].Start + timings[1000].Close;
      const double large = timings[10000].Start + timings[10000].Close;
      std::printf("list time ratio: %.2f\n", large / small);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "list_bench: %s\n", e.what());
    return 1;
  }
}
