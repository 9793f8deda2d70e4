#pragma once
// What the benchmarks share: medians, runs in alternating order, file sizes, peak memory, a
// fine clock of CPU time and plain file access for the baselines. Win32 alone, so that every
// benchmark can include it.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/DibInfo.h"

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs the two of a pair, the first first in even runs and second in odd ones, so that
// neither always runs second.
template <typename First, typename Second>
void InAlternatingOrder(int run, First&& first, Second&& second) {
  if (run % 2 == 0) {
    first();
    second();
  } else {
    second();
    first();
  }
}

// The size of a file, 0 where there is none.
inline uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// This process's id on Linux, from the system call itself: under Wine "/proc/self" opened
// through Z: is the wineserver's, which opens files for its clients, and the Windows process
// id is not Linux's.
inline int LinuxProcessId() {
  int pid = 0;
  __asm__ volatile("int $0x80" : "=a"(pid) : "a"(20));  // getpid
  return pid;
}

// A file of this process in /proc, as Z:\proc\PID\NAME.
inline std::string OwnProcFile(const std::string& name) {
  return "Z:\\proc\\" + std::to_string(LinuxProcessId()) + "\\" + name;
}

// The peak of the working set counts from here on: under Wine it is the process's high-water
// mark, which Linux resets through /proc (else the peak of the start-up would count).
inline void ResetPeakMemory() {
  HANDLE file = CreateFileA(OwnProcFile("clear_refs").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot reset the peak of the working set");
  DWORD written = 0;
  const BOOL wrote = WriteFile(file, "5", 1, &written, nullptr);
  CloseHandle(file);
  if (!wrote || written != 1) throw std::runtime_error("cannot reset the peak of the working set");
}

inline PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters;
}

// Seconds since some fixed moment, from the performance counter.
inline double WallSeconds() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The CPU time all threads of this process have had, user and kernel, in seconds, as Linux
// counts it in nanoseconds (se.sum_exec_runtime, in milliseconds, in /proc/PID/task/*/sched):
// GetProcessTimes under Wine counts in the scheduler's ticks of 10 ms, too coarse for work of
// tens of milliseconds.
inline double ProcessCpuSeconds() {
  WIN32_FIND_DATAA found{};
  const std::string tasks = OwnProcFile("task\\");
  HANDLE find = FindFirstFileA((tasks + "*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot list the threads in " + tasks);
  double milliseconds = 0;
  int threads = 0;
  do {
    if (found.cFileName[0] == '.') continue;
    const std::string path = tasks + found.cFileName + "\\sched";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;  // a thread that has ended meanwhile
    std::string text(8192, '\0');
    DWORD got = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size() - 1), &got, nullptr);
    CloseHandle(file);
    const size_t at = text.find("se.sum_exec_runtime");
    const size_t colon = at == std::string::npos ? at : text.find(':', at);
    if (colon == std::string::npos) continue;
    milliseconds += std::strtod(text.c_str() + colon + 1, nullptr);
    ++threads;
  } while (FindNextFileA(find, &found));
  FindClose(find);
  if (threads == 0) throw std::runtime_error("no CPU time in " + tasks + "*\\sched");
  return milliseconds / 1e3;
}

// A file opened with plain Win32 calls, for the baselines, which use none of the program's
// helpers; every failure raises.
class BenchFile {
public:
  static BenchFile ForReading(const std::string& path) {
    return BenchFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr),
                     path);
  }
  static BenchFile ForWriting(const std::string& path) {
    return BenchFile(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr), path);
  }
  BenchFile(BenchFile&& other) noexcept : FHandle(other.FHandle), FPath(std::move(other.FPath)) {
    other.FHandle = INVALID_HANDLE_VALUE;
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;
  ~BenchFile() { Close(); }

  void Close() {
    if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
  }
  void Seek(uint64_t offset) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(FHandle, at, nullptr, FILE_BEGIN)) throw std::runtime_error("cannot seek in " + FPath);
  }
  void Read(void* buffer, size_t size) {
    DWORD got = 0;
    if (!ReadFile(FHandle, buffer, static_cast<DWORD>(size), &got, nullptr) || got != size)
      throw std::runtime_error("cannot read " + FPath);
  }
  void Write(const void* buffer, size_t size) {
    DWORD written = 0;
    if (!WriteFile(FHandle, buffer, static_cast<DWORD>(size), &written, nullptr) || written != size)
      throw std::runtime_error("cannot write " + FPath);
  }
  void Flush() {
    if (!FlushFileBuffers(FHandle)) throw std::runtime_error("cannot flush " + FPath);
  }

private:
  BenchFile(HANDLE handle, std::string path) : FHandle(handle), FPath(std::move(path)) {
    if (FHandle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + FPath);
  }
  HANDLE FHandle;
  std::string FPath;
};

// Puts a file written and flushed beside `target` in its place, as a program that never leaves
// a half-written file behind does.
inline void ReplaceWith(const std::string& written, const std::string& target) {
  if (!MoveFileExA(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    throw std::runtime_error("cannot put " + written + " in the place of " + target);
}

// A DIB section, top row first, for the pixels of a baseline.
struct Dib {
  HBITMAP Handle = nullptr;
  uint8_t* Bits = nullptr;
  size_t RowSize = 0;
  Dib(int width, int height, WORD bitsPerPixel) {
    const BITMAPINFO info = TopDownDibInfo(width, height, bitsPerPixel);
    void* bits = nullptr;
    Handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!Handle) throw std::runtime_error("the baseline cannot make its bitmap");
    Bits = static_cast<uint8_t*>(bits);
    RowSize = (static_cast<size_t>(width) * bitsPerPixel / 8 + 3) / 4 * 4;
  }
  ~Dib() { DeleteObject(Handle); }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
};

// "name ratio: R (goal <= G)", or "(goal <= G, missed)".
inline void PrintRatio(const std::string& name, double ratio, double goal) {
  std::printf("%s ratio: %.3f (goal <= %.2f%s)\n", name.c_str(), ratio, goal, ratio <= goal ? "" : ", missed");
}
