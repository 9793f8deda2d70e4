#pragma once
// A small file system over a folder of the test prefix, for tests of a full disk: a tmpfs of a
// given size, mounted by the host (tests run as root), which the test fills with a file of its
// own. The folder's entries from before stay reachable as links. The mount is taken away when
// the object goes, whatever the test's outcome; the test runner also takes away any mount a
// crashed test left.

#include <cstdint>
#include <string>

#include "win/system/Handles.h"

class SmallDisk {
public:
  SmallDisk(std::string folder, uint64_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // False (with the reason) when the mount failed.
  bool Mounted() const { return FMounted; }
  const std::string& Failure() const { return FFailure; }

  // Fills the disk with a file of its own ("filler.bin") until not one more byte fits.
  void Fill();
  // Gives back the space that Fill took.
  void Free();
  static const char* FillerName() { return "filler.bin"; }
  uint64_t FreeBytes() const;

private:
  // Runs the host's small-disk script with these arguments and waits for it to finish.
  bool RunScript(const std::string& arguments);

  std::string FFolder;  // ends in a backslash
  std::string FUnixFolder;
  std::string FDoneFile;
  bool FMounted = false;
  std::string FFailure;
  UniqueFile FFiller;
};
