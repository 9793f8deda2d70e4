/*
 * Splits a path at its last separator into directory and file name, and joins them again, adding a
 * backslash only where the directory lacks one at its end.
 */
#include "pictures/PicturePathParts.h"

namespace {
size_t LastSeparator(const std::string& path) { return path.find_last_of("\\:"); }
}  // namespace

std::string FileNameOfPath(const std::string& path) {
  const size_t separator = LastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string DirectoryOfPath(const std::string& path) {
  const size_t separator = LastSeparator(path);
  if (separator == std::string::npos) return std::string();
  std::string directory = path.substr(0, separator + 1);
  // A drive root (C:\) and the start of a network name (\\) keep their backslash.
  if (directory.back() == '\\') {
    // The size test guards the look one character back: "\sea.jpg" leaves just "\", which is
    // dropped, and FullPathOfRow puts it back when joining.
    const bool keep =
        directory.size() >= 2 && (directory[directory.size() - 2] == ':' || directory[directory.size() - 2] == '\\');
    if (!keep) directory.pop_back();
  }
  return directory;
}

std::string FullPathOfRow(const std::string& directory, const std::string& fileName) {
  if (!directory.empty() && directory.back() == '\\') return directory + fileName;
  return directory + '\\' + fileName;
}
