/*
 * Cuts a wide path at its last backslash or colon, the same cut for both halves, and joins them
 * again.
 */
#include "pictures/PicturePathParts.h"

namespace {
size_t LastSeparator(const std::wstring& path) { return path.find_last_of(L"\\:"); }
}  // namespace

std::wstring FileNameOfPath(const std::wstring& path) {
  const size_t separator = LastSeparator(path);
  // A path ending in a separator gives an empty name, as substr accepts a start equal to the size.
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring DirectoryOfPath(const std::wstring& path) {
  const size_t separator = LastSeparator(path);
  if (separator == std::wstring::npos) return std::wstring();
  std::wstring directory = path.substr(0, separator + 1);
  // A drive root (C:\) and the start of a network name (\\) keep their backslash.
  if (directory.back() == L'\\') {
    const bool keep =
        directory.size() >= 2 && (directory[directory.size() - 2] == L':' || directory[directory.size() - 2] == L'\\');
    if (!keep) directory.pop_back();
  }
  return directory;
}

std::wstring FullPathOfRow(const std::wstring& directory, const std::wstring& fileName) {
  if (!directory.empty() && directory.back() == L'\\') return directory + fileName;
  return directory + L'\\' + fileName;
}
