#include "support/FileHolder.h"

#include "support/WineTestSupport.h"
#include "win/system/WideText.h"

namespace {
std::wstring EventName(const char* what) {
  static int count = 0;
  return L"korvex-file-holder-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count) + L"-" +
         WideOfAnsi(what);
}
}  // namespace

FileHolder::FileHolder(const std::string& path) {
  const std::wstring held = EventName("held"), release = EventName("release");
  FHeld.Reset(CreateEventW(nullptr, TRUE, FALSE, held.c_str()));
  FRelease.Reset(CreateEventW(nullptr, TRUE, FALSE, release.c_str()));
  const std::wstring exe = WideOfAnsi(WindowsPathOf(EnvironmentValue("KORVEX_FILE_HOLDER")));
  std::wstring commandLine = L"\"" + exe + L"\" \"" + WideOfAnsi(path) + L"\" " + held + L" " + release;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return;
  FProcess.Reset(info.hProcess);
  CloseHandle(info.hThread);
  // The holder either holds the file or ends.
  const HANDLE waited[] = {FHeld.Get(), FProcess.Get()};
  FHolding = WaitForMultipleObjects(2, waited, FALSE, 20000) == WAIT_OBJECT_0;
}

FileHolder::~FileHolder() { Release(); }

void FileHolder::Release() {
  if (!FProcess) return;
  SetEvent(FRelease.Get());
  WaitForSingleObject(FProcess.Get(), 20000);
  FProcess.Reset();
  FHolding = false;
}
