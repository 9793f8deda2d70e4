#include "support/MainFormSession.h"

#include <windows.h>

#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "win/window/Application.h"

std::string MainFormSession::ListFilePath() { return ListFile(TestProgramDirectory()); }

namespace {
// The documented flush: the profile functions drop the copy they keep of the file, and write
// what they still hold of it.
void FlushProfileOf(const std::string& file) { WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str()); }
}  // namespace

// Flushed before and after: what the profile functions still hold of the file (after a failed
// save, changes to write) goes out first, and then they read the new state afresh.
void WriteListFile(const std::string& content) {
  const std::string file = MainFormSession::ListFilePath();
  FlushProfileOf(file);
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  WriteFileBytes(file, content);
  FlushProfileOf(file);
}

std::string ReadListFile() {
  const std::string file = MainFormSession::ListFilePath();
  return FileExists(file) ? ReadFileBytes(file) : std::string();
}

void RemoveListFile() {
  const std::string file = MainFormSession::ListFilePath();
  FlushProfileOf(file);
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(file.c_str());
  FlushProfileOf(file);
}
