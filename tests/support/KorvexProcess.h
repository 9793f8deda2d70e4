#pragma once
// Runs the real program, korvex.exe, as a process of its own in the test prefix.

#include <windows.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "win/system/Handles.h"

class KorvexProcess {
public:
  // Copies the built korvex.exe into `directory` (made if missing) and gives its full path.
  static std::string Install(const std::string& directory);
  // The same for a folder named in wide characters, in any script.
  static std::wstring Install(const std::wstring& directory);

  explicit KorvexProcess(const std::string& exePath);
  explicit KorvexProcess(const std::wstring& exePath);
  // With environment variables of its own. Wine passes WINEDEBUG on to the program it starts:
  // "+ieframe" shows what the program asked of a system library (Wine writes it to the
  // standard error it inherits, the test program's output, which the test runner keeps in a
  // file: TestOutputSoFar).
  using Environment = std::vector<std::pair<std::string, std::string>>;
  KorvexProcess(const std::string& exePath, const Environment& environment);
  KorvexProcess(const std::wstring& exePath, const Environment& environment);
  ~KorvexProcess();
  KorvexProcess(const KorvexProcess&) = delete;
  KorvexProcess& operator=(const KorvexProcess&) = delete;

  DWORD Id() const { return FId; }
  HANDLE Process() const { return FProcess.Get(); }
  // The program's main window (class TFormMain), once it exists and the program waits for input.
  HWND WaitForMainWindow(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // A top-level window of this process with the given class, or nullptr.
  HWND FindWindowOfClass(const char* className) const;
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  bool Running() const;
  DWORD ExitCode() const;

private:
  UniqueKernelHandle FProcess;
  DWORD FId = 0;
};
