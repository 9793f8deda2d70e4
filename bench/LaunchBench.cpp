// Launch to tray: the time from starting a program until its icon shows in the notification
// area, for the program and for the baseline (a minimal tray program), in pairs of runs in
// alternating order. The icon is seen on the screen: the tray shows, and the slot at its right
// end holds more than the one colour of the empty tray. Each run closes its program (a close
// message to its window of the given class) and waits until the icon has gone.
//
// Usage: launch_bench PROGRAM CLASS BASELINE CLASS [RUNS]
// Prints each time, the medians, and "launch to tray ratio:" (ours over the baseline's).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "support/ScreenCapture.h"
#include "support/WindowSearch.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whether the tray shows an icon in its first slot (its right end).
bool IconShown() {
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  if (!tray || !IsWindowVisible(tray)) return false;
  const int size = GetSystemMetrics(SM_CXSMICON);
  const POINT centre = FirstTrayIconCentre();
  const RECT slot{centre.x - size / 2, centre.y - size / 2, centre.x - size / 2 + size, centre.y - size / 2 + size};
  const std::vector<std::uint32_t> pixels = ScreenPixels(slot);
  return std::any_of(pixels.begin(), pixels.end(), [&](std::uint32_t pixel) { return pixel != pixels[0]; });
}

// Waits until `done` holds, for at most a minute. It looks again at once, without a timed wait
// (whose step, a millisecond or more, would be more than 1 % of a launch): the step of the
// launch time is one look.
template <typename Done>
void WaitFor(Done done, const char* what) {
  const Clock::time_point deadline = Clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (Clock::now() > deadline) throw std::runtime_error(std::string("no end to the wait for ") + what);
    SwitchToThread();
  }
}

// How long one look at the tray takes, in seconds: the mean of 50.
double OneLookAtTheTray() {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 50; ++i) IconShown();
  return std::chrono::duration<double>(Clock::now() - start).count() / 50;
}

struct WindowSearch {
  const char* ClassName;
  HWND Found = nullptr;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  char name[256] = {};
  if (GetClassNameA(window, name, sizeof(name)) && lstrcmpiA(name, search->ClassName) == 0) {
    search->Found = window;
    return FALSE;
  }
  return TRUE;
}

// Starts the program and gives the seconds until its icon shows; then closes it.
double LaunchToTray(const std::string& exe, const char* windowClass) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::string commandLine = "\"" + exe + "\"";
  const Clock::time_point start = Clock::now();
  if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    throw std::runtime_error("cannot start " + exe);
  WaitFor(IconShown, "the icon");
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  WindowSearch search{windowClass};
  WaitFor(
      [&] {
        EnumThreadWindows(process.dwThreadId, MatchClass, reinterpret_cast<LPARAM>(&search));
        return search.Found != nullptr;
      },
      "the program's window");
  WaitForInputIdle(process.hProcess, 60000);
  PostMessageA(search.Found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) throw std::runtime_error(exe + " did not end");
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  WaitFor([] { return !IconShown(); }, "the icon to go");
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 5) throw std::runtime_error("usage: launch_bench PROGRAM CLASS BASELINE CLASS [RUNS]");
    const int runs = argc > 5 ? std::atoi(argv[5]) : 31;
    // A first start of each, not counted: the files come into the cache.
    LaunchToTray(argv[1], argv[2]);
    LaunchToTray(argv[3], argv[4]);
    std::vector<double> ours, baseline;
    for (int run = 0; run < runs; ++run) {
      InAlternatingOrder(
          run, [&] { ours.push_back(LaunchToTray(argv[1], argv[2])); },
          [&] { baseline.push_back(LaunchToTray(argv[3], argv[4])); });
      std::printf("run %d: program %.1f ms, baseline %.1f ms\n", run + 1, ours.back() * 1000, baseline.back() * 1000);
      std::fflush(stdout);
    }
    const double oursMedian = Median(ours), baselineMedian = Median(baseline);
    std::printf("one look at the tray, the step of these times: %.3f ms\n", OneLookAtTheTray() * 1000);
    std::printf("launch to tray (median of %d): program %.1f ms, baseline %.1f ms\n", runs, oursMedian * 1000,
                baselineMedian * 1000);
    std::printf("launch to tray ratio: %.2f\n", oursMedian / baselineMedian);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "launch_bench: %s\n", e.what());
    return 1;
  }
}
