/*
 * Polls the open windows from a guard thread, picks out message boxes that no registered
 * expectation covers, and fails the test and answers those that stay open past a grace time.
 * Expectations and watched programs are registered from other threads, so they live in one shared
 * object behind a lock. FailForUnexpectedBoxesOf makes the same search on the caller's thread, for
 * one process and without the grace time.
 */
#include "support/UnexpectedBoxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"

namespace {

// Long enough, on a loaded machine, for a DialogWatcher made just after the program it watches
// to see its box, and for a box its watcher answered to close.
constexpr auto kGrace = std::chrono::seconds(2);
// A message box's text control.
constexpr int kMessageTextId = 0xFFFF;

// Multisets, because the same caption or program may be registered more than once at a time; each
// registration then lasts until its own removal.
struct Expectations {
  std::mutex Lock;
  std::multiset<std::pair<std::string, DWORD>> Captions;
  std::multiset<DWORD> Programs;
};

Expectations& Shared() {
  static Expectations expectations;
  return expectations;
}

// An entry for process 0 covers the caption in every process. The lock is taken here and is not
// recursive, so a caller must not hold it already.
bool Expected(const std::string& caption, DWORD process) {
  Expectations& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.Lock);
  return shared.Captions.count({caption, process}) > 0 || shared.Captions.count({caption, 0}) > 0;
}

bool Watched(DWORD process) {
  if (process == GetCurrentProcessId()) return true;
  Expectations& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.Lock);
  return shared.Programs.count(process) > 0;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

HWND FirstButtonOf(HWND box) {
  std::vector<HWND> children;
  EnumChildWindows(box, CollectWindow, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children)
    if (IsWindowOfClass(child, "Button") && IsWindowVisible(child)) return child;
  return nullptr;
}

// The message boxes open now that no test waits for, of the processes `watched` accepts.
std::vector<HWND> UnexpectedBoxesOf(const std::function<bool(DWORD)>& watched) {
  std::vector<HWND> windows, boxes;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) {
    const DWORD process = ProcessOfWindow(window);
    if (IsWindowVisible(window) && IsMessageBox(window) && watched(process) && !Expected(TextOf(window), process))
      boxes.push_back(window);
  }
  return boxes;
}

void FailAndAnswer(HWND box) {
  ADD_FAILURE() << "a box that no test waits for: \"" << TextOf(box) << "\", \""
                << TextOf(GetDlgItem(box, kMessageTextId)) << "\" (answered with its first button)";
  // The answer is posted, so the watching thread does not wait for the box to close.
  if (HWND button = FirstButtonOf(box))
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
  else
    PostMessageA(box, WM_CLOSE, 0, 0);
}

}  // namespace

// The thread uses the other members at once; FThread is declared last, so they are ready before it
// starts.
UnexpectedBoxGuard::UnexpectedBoxGuard() : FThread([this] { Watch(); }) {}

UnexpectedBoxGuard::~UnexpectedBoxGuard() {
  FStop = true;
  FThread.join();
}

void UnexpectedBoxGuard::Watch() {
  while (!FStop) {
    const auto now = std::chrono::steady_clock::now();
    std::map<HWND, std::chrono::steady_clock::time_point> open;
    // A box seen first at 0 s is left alone until 2 s have passed, then reported and answered. An
    // answered box is not carried over, so if it is still open at the next pass it gets a fresh
    // two seconds before it is reported again.
    for (HWND box : UnexpectedBoxesOf(Watched)) {
      const auto seen = FFirstSeen.find(box);
      const auto since = seen == FFirstSeen.end() ? now : seen->second;
      if (now - since < kGrace)
        open[box] = since;
      else
        FailAndAnswer(box);
    }
    // Keeping just this pass's boxes forgets closed ones and those a watcher has come to expect,
    // so a window handle used again starts with a new time.
    FFirstSeen = std::move(open);
    Sleep(20);
  }
}

void FailForUnexpectedBoxesOf(DWORD processId) {
  for (HWND box : UnexpectedBoxesOf([processId](DWORD process) { return process == processId; })) FailAndAnswer(box);
}

void ExpectBoxes(const std::string& caption, DWORD processId) {
  Expectations& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.Lock);
  shared.Captions.insert({caption, processId});
}

void ExpectNoMoreBoxes(const std::string& caption, DWORD processId) {
  Expectations& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.Lock);
  const auto found = shared.Captions.find({caption, processId});
  // Erasing by iterator removes a single registration; erasing by value would drop equal ones that
  // other watchers still need.
  if (found != shared.Captions.end()) shared.Captions.erase(found);
}

void WatchBoxesOf(DWORD processId) {
  Expectations& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.Lock);
  shared.Programs.insert(processId);
}

void StopWatchingBoxesOf(DWORD processId) {
  Expectations& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.Lock);
  const auto found = shared.Programs.find(processId);
  if (found != shared.Programs.end()) shared.Programs.erase(found);
}

bool IsMessageBox(HWND window) {
  // Other dialogs share this window class, the open dialog among them, so the static text control
  // with the message box's id has to decide.
  if (!IsWindowOfClass(window, "#32770")) return false;
  HWND text = GetDlgItem(window, kMessageTextId);
  return text && IsWindowOfClass(text, "Static");
}
