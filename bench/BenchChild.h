#pragma once
// Benchmarks that measure in child processes of their own: each measurement runs in a fresh
// process of the benchmark itself, so that its peak memory is its own.

#include <windows.h>

#include <stdexcept>
#include <string>

#include "win/system/WideText.h"
#include "win/window/Application.h"

// The folder of this benchmark's executable, with its backslash.
inline std::string ProgramDirectory() {
  const std::string exe = AnsiOfWide(Application.ExeName());
  return exe.substr(0, exe.find_last_of('\\') + 1);
}

// Runs this benchmark again with these arguments and waits until it has ended. Gives the
// command line, for messages.
inline std::string RunSelfAndWait(const std::string& arguments) {
  std::string command = "\"" + AnsiOfWide(Application.ExeName()) + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    throw std::runtime_error("cannot start " + command);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return command;
}
