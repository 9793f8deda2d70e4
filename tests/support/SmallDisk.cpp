/*
 * Puts a file system of limited size over a folder by running a host shell script, and fills or
 * empties it with one large file. The constructor makes the folder, finds its Unix name and asks
 * the script to mount; the destructor asks it to unmount if the mount had worked. The script
 * answers through a done file, holding "ok" or the reason for the failure. The filler's handle
 * stays open from Fill until Free or the destructor closes it.
 */
#include "support/SmallDisk.h"

#include <windows.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/WineTestSupport.h"

namespace {

// Uses a function that Wine adds to kernel32; the result is empty where that function is missing
// or gives no name.
std::string UnixPathOf(const std::string& windowsPath) {
  using ToUnix = char* (*)(const WCHAR*);
  static auto toUnix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return std::string();
  wchar_t wide[MAX_PATH * 2];
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH * 2);
  char* unix = toUnix(wide);
  if (!unix) return std::string();
  std::string path = unix;
  // Wine allocates the name on the process heap and leaves it to the caller to free.
  HeapFree(GetProcessHeap(), 0, unix);
  return path;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string WithoutTrailingBackslash(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

// Stripping first and then adding one backslash gives the same folder name whether or not the
// caller ended it with one.
SmallDisk::SmallDisk(std::string folder, uint64_t bytes) : FFolder(WithoutTrailingBackslash(std::move(folder)) + "\\") {
  CreateDirectoryA(FFolder.c_str(), nullptr);
  FUnixFolder = UnixPathOf(WithoutTrailingBackslash(FFolder));
  static int disks = 0;
  // The counter gives every disk of this process its own done file, so two disks never read each
  // other's answers.
  FDoneFile = MakeTemporaryDirectory("small-disk-" + std::to_string(++disks)) + "done";
  if (FUnixFolder.empty()) {
    FFailure = "no Unix name for " + FFolder;
    return;
  }
  FMounted = RunScript("mount " + Quoted(FUnixFolder) + " " + std::to_string(bytes));
}

SmallDisk::~SmallDisk() {
  if (!FMounted) return;
  // An open file can keep a file system busy, so the filler is closed before the unmount.
  FFiller.Reset();
  RunScript("unmount " + Quoted(FUnixFolder));
}

bool SmallDisk::RunScript(const std::string& arguments) {
  const std::string script = EnvironmentValue("KORVEX_SMALL_DISK_SCRIPT");
  if (script.empty()) {
    FFailure = "KORVEX_SMALL_DISK_SCRIPT is not set";
    return false;
  }
  // The done file of the mount would otherwise be taken at once as the answer to the unmount.
  DeleteFileA(FDoneFile.c_str());
  std::string command = "/bin/sh " + Quoted(script) + " " + arguments + " " + Quoted(UnixPathOf(FDoneFile));
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    FFailure = "cannot start " + command;
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // A host program started from Wine gives no handle to wait on: its last act is the done file.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!FileExists(FDoneFile)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      FFailure = "no answer from " + command;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string answer = ReadFileBytes(FDoneFile);
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
  // Any other answer is kept as the reason that Failure returns.
  if (answer == "ok") return true;
  FFailure = answer;
  return false;
}

void SmallDisk::Fill() {
  FFiller.Reset(CreateFileA((FFolder + FillerName()).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!FFiller) return;
  std::vector<char> chunk(1 << 20, 'f');
  // Large writes first, then ever smaller ones, until not one byte more goes in.
  for (size_t size = chunk.size(); size > 0; size /= 2) {
    DWORD written = 0;
    // A write that fails or falls short ends the loop for this size, and the next size is half of
    // it: 1 MiB, 512 KiB and so on down to a single byte.
    while (WriteFile(FFiller.Get(), chunk.data(), static_cast<DWORD>(size), &written, nullptr) && written == size) {
    }
  }
  FlushFileBuffers(FFiller.Get());
}

void SmallDisk::Free() {
  // The handle was opened without sharing for deletion, so the file cannot be deleted until it is
  // closed.
  FFiller.Reset();
  DeleteFileA((FFolder + FillerName()).c_str());
}

// Gives 0 when the query fails too, the same as for a full disk.
uint64_t SmallDisk::FreeBytes() const {
  ULARGE_INTEGER available{}, total{}, free{};
  if (!GetDiskFreeSpaceExA(FFolder.c_str(), &available, &total, &free)) return 0;
  return available.QuadPart;
}
