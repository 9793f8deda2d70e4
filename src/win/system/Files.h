#pragma once
// Whole-file reading and writing for the graphics classes and the program's saves, with the
// messages of the program's file streams: "Cannot open file %s", "Cannot create file %s",
// "Stream read error", "Stream write error". Files are read and written by the wide-character
// calls, so a name in any script opens.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win/system/FilePath.h"
#include "win/system/Handles.h"

// Opens an existing file for reading; others may read it meanwhile, but not write it.
UniqueFile OpenFileForReading(const TFilePath& path);

uint64_t FileSizeOf(HANDLE file);
// Fails with `failure`: a reader's seek is a read error, a writer's a write error.
void SeekTo(HANDLE file, uint64_t offset, const char* failure = "Stream read error");
// Reads exactly `size` bytes; a file that ends sooner fails with "Stream read error".
void ReadExactly(HANDLE file, void* buffer, size_t size);
void WriteExactly(HANDLE file, const void* buffer, size_t size);

// The whole content of a file opened for reading, from its start: the one whole-file reader.
std::vector<uint8_t> ReadAllOf(HANDLE file);
// The whole content of a file opened as above.
std::vector<uint8_t> ReadWholeFile(const TFilePath& path);

// A file written beside the one it replaces, under a name of its own in the same folder (no
// other file or folder can be in its way), flushed and put in the target's place in one step:
// the target holds at every moment its old bytes or the new ones, whole. A new file that is
// not committed is removed.
class TReplacingFile {
public:
  // Makes the new file. "Cannot create file %s", with the target's name, when none can be made.
  explicit TReplacingFile(TFilePath target);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // The new file, for writing and seeking; "Stream write error" for a failed write.
  HANDLE Handle() const { return FFile.Get(); }
  void Write(const void* buffer, size_t size) { WriteExactly(FFile.Get(), buffer, size); }
  // Flushes the new file and puts it in the target's place. A target that another program
  // holds open (a reader, a virus scanner) refuses to be replaced but may let itself be written:
  // then the new bytes go over its own in one pass. "Stream write error" when the new file
  // cannot be flushed or copied over, "Cannot create file %s" when the target can be neither
  // replaced nor written (then it is as it was). The new file is gone either way.
  void Commit();

  const TFilePath& NewFileName() const { return FNewFile; }

private:
  void WriteOverTarget();

  TFilePath FTarget;
  TFilePath FNewFile;
  UniqueFile FFile;
  bool FCommitted = false;
};

// Writes `bytes` to `target` through a TReplacingFile, with its failures.
void ReplaceFileWithBytes(const TFilePath& target, const void* bytes, size_t size);

// Removes the new files that a save or render of `target`, killed before it ended, left beside it.
void RemoveLeftoverReplacements(const TFilePath& target);
