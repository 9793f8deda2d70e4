#pragma once
// A real second process that holds a file open without sharing it (korvex_file_holder), for
// as long as the test wants.

#include <windows.h>

#include <string>

#include "win/system/Handles.h"

class FileHolder {
public:
  // Starts the holder on `path` and waits until it holds the file; Holding() tells whether it does.
  explicit FileHolder(const std::string& path);
  // Releases the file if it is still held.
  ~FileHolder();
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;

  bool Holding() const { return FHolding; }
  // Lets the file go and waits until the holder has ended.
  void Release();

private:
  UniqueKernelHandle FHeld;
  UniqueKernelHandle FRelease;
  UniqueKernelHandle FProcess;
  bool FHolding = false;
};
