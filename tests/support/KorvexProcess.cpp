#include "support/KorvexProcess.h"

#include <shlobj.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "support/UnexpectedBoxes.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "win/system/WideText.h"

std::string KorvexProcess::Install(const std::string& directory) { return AnsiOfWide(Install(WideOfAnsi(directory))); }

std::wstring KorvexProcess::Install(const std::wstring& directory) {
  SHCreateDirectoryExW(nullptr, directory.c_str(), nullptr);
  const std::wstring target = directory + (directory.back() == L'\\' ? L"" : L"\\") + L"korvex.exe";
  const std::wstring source = WideOfAnsi(WindowsPathOf(EnvironmentValue("KORVEX_EXE")));
  CopyFileW(source.c_str(), target.c_str(), FALSE);
  return target;
}

KorvexProcess::KorvexProcess(const std::string& exePath) : KorvexProcess(WideOfAnsi(exePath), Environment{}) {}

KorvexProcess::KorvexProcess(const std::wstring& exePath) : KorvexProcess(exePath, Environment{}) {}

KorvexProcess::KorvexProcess(const std::string& exePath, const Environment& environment)
    : KorvexProcess(WideOfAnsi(exePath), environment) {}

KorvexProcess::KorvexProcess(const std::wstring& exePath, const Environment& environment) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::wstring commandLine = L"\"" + exePath + L"\"";
  const std::wstring directory = exePath.substr(0, exePath.find_last_of(L'\\'));
  // The program inherits this process's environment, which is put back once it has started.
  Environment previous;
  for (const auto& [name, value] : environment) {
    previous.emplace_back(name, EnvironmentValue(name.c_str()));
    SetEnvironmentVariableA(name.c_str(), value.c_str());
  }
  const bool started = CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      directory.c_str(), &startup, &info);
  for (const auto& [name, value] : previous) SetEnvironmentVariableA(name.c_str(), value.c_str());
  if (started) {
    FProcess.Reset(info.hProcess);
    CloseHandle(info.hThread);
    FId = info.dwProcessId;
    WatchBoxesOf(FId);
  }
}

KorvexProcess::~KorvexProcess() {
  if (Running()) {
    FailForUnexpectedBoxesOf(FId);
    TerminateProcess(FProcess.Get(), 1);
    WaitForSingleObject(FProcess.Get(), 5000);
  }
  if (FId) StopWatchingBoxesOf(FId);
}

HWND KorvexProcess::FindWindowOfClass(const char* className) const {
  return FirstTopLevelWindow(
      [&](HWND window) { return ProcessOfWindow(window) == FId && IsWindowOfClass(window, className); });
}

HWND KorvexProcess::WaitForMainWindow(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  HWND window = nullptr;
  while (!(window = FindWindowOfClass("TFormMain"))) {
    if (!Running() || std::chrono::steady_clock::now() >= deadline) return nullptr;
    WaitForSingleObject(FProcess.Get(), 20);
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Idling gets only the time the search left over. The floor of 0 matters: a negative count cast
  // to DWORD would become a wait of weeks.
  WaitForInputIdle(FProcess.Get(), static_cast<DWORD>(std::max<long long>(left.count(), 0)));
  return window;
}

bool KorvexProcess::WaitForExit(std::chrono::milliseconds timeout) {
  return WaitForSingleObject(FProcess.Get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

bool KorvexProcess::Running() const { return FProcess && WaitForSingleObject(FProcess.Get(), 0) == WAIT_TIMEOUT; }

DWORD KorvexProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(FProcess.Get(), &code);
  return code;
}
