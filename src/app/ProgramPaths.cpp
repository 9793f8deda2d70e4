/*
 * Completes and cuts directory text by its backslashes alone; a path without one gives an empty
 * directory.
 */
#include "app/ProgramPaths.h"

std::string WithTrailingBackslash(const std::string& directory) {
  if (!directory.empty() && directory.back() == '\\') return directory;
  return directory + '\\';
}

std::string DirectoryOfFile(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
