/*
 * Works on the text alone, without asking the disk; an empty directory gives a lone backslash, a
 * bare file name nothing.
 */
#include "app/ProgramPaths.h"

std::string WithTrailingBackslash(const std::string& directory) {
  if (!directory.empty() && directory.back() == '\\') return directory;
  return directory + '\\';
}

std::wstring DirectoryOfFile(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}
