#pragma once
// Answers message boxes for a test: a thread of its own watches for dialog windows of this
// process with a given caption, notes their text, icon and owner, and presses a button.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SeenDialog {
  std::string Caption;
  std::string Text;
  HWND Owner = nullptr;
  std::string OwnerClass;
  DWORD OwnerProcess = 0;
  // IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK or nullptr for none found.
  LPCSTR Icon = nullptr;
  std::vector<std::string> Buttons;
};

// The error boxes ("Solvanta' Tapestrel") of a process that are open now.
int OpenErrorBoxesOf(DWORD processId = GetCurrentProcessId());

// Holds a dialog open from inside the watcher's answer (SetBeforeAnswer): waits on the watching
// thread until `released` holds or the bound has passed; true when it held.
bool HoldOpenUntil(const std::function<bool()>& released, std::chrono::milliseconds bound);

class DialogWatcher {
public:
  // Watches this process's dialogs, or another's when `processId` names it (0: any process).
  explicit DialogWatcher(std::string caption, int button = IDOK, DWORD processId = GetCurrentProcessId());
  ~DialogWatcher();
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;

  // Runs on the watching thread for each dialog, before it is answered.
  void SetBeforeAnswer(std::function<void(HWND dialog)> action);

  // The dialogs seen and answered so far.
  std::vector<SeenDialog> Seen() const;
  size_t Count() const;
  // Handles this thread's messages until `count` dialogs were seen or the time runs out.
  bool WaitForCount(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
  void Watch();

  std::string FCaption;
  int FButton;
  DWORD FProcessId;
  std::atomic<bool> FStop{false};
  mutable std::mutex FLock;
  std::vector<SeenDialog> FSeen;
  std::vector<HWND> FAnswered;
  std::function<void(HWND)> FBeforeAnswer;
  std::thread FThread;
};
