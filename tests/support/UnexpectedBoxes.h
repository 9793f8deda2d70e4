#pragma once
// A message box that no test waits for fails the running test at once, instead of holding the
// test program until its time limit: the box is noted as a failure, with its caption and text,
// and answered with its first button. Boxes of this process are watched, and those of every
// program a test runs (KorvexProcess); a box is expected while a DialogWatcher of its caption
// watches its process. A box is given a moment to be answered first.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

// Watches from the start of the test program to its end (the test program's main makes one).
class UnexpectedBoxGuard {
public:
  UnexpectedBoxGuard();
  ~UnexpectedBoxGuard();
  UnexpectedBoxGuard(const UnexpectedBoxGuard&) = delete;
  UnexpectedBoxGuard& operator=(const UnexpectedBoxGuard&) = delete;

private:
  void Watch();

  std::atomic<bool> FStop{false};
  // The unexpected boxes open now, and since when.
  std::map<HWND, std::chrono::steady_clock::time_point> FFirstSeen;
  std::thread FThread;
};

// The boxes with this caption of a process (0: of any) are expected until the matching
// ExpectNoMoreBoxes.
void ExpectBoxes(const std::string& caption, DWORD processId);
void ExpectNoMoreBoxes(const std::string& caption, DWORD processId);

// Fails the running test for each box of the process that no test waits for, open now, and
// answers it: a test that ends within a box's moment ends with its boxes seen too.
void FailForUnexpectedBoxesOf(DWORD processId);

// The boxes of a program a test started are watched until the matching StopWatchingBoxesOf.
void WatchBoxesOf(DWORD processId);
void StopWatchingBoxesOf(DWORD processId);

// Whether a window is a message box: a dialog with the text control that message boxes have.
bool IsMessageBox(HWND window);
