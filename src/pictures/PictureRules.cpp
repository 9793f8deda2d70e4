#include "pictures/PictureRules.h"

#include "base/IntegerText.h"

std::string ListFileValueOfMode(TWallpaperMode mode) { return std::to_string(static_cast<int>(mode)); }

TWallpaperMode ModeOfListFileValue(const std::string& value) {
  // Any other text, or a number that is not one of the modes, counts as stretched.
  switch (ParseInteger(value).value_or(wmStretch)) {
    case wmCenter:
      return wmCenter;
    case wmTile:
      return wmTile;
    default:
      return wmStretch;
  }
}

bool PathFitsListFile(const std::string& path) { return path.find('=') == std::string::npos; }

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
    const bool keep = directory.size() >= 2 && (directory[directory.size() - 2] == ':' ||
                                                directory[directory.size() - 2] == '\\');
    if (!keep) directory.pop_back();
  }
  return directory;
}

std::string FullPathOfRow(const std::string& directory, const std::string& fileName) {
  if (!directory.empty() && directory.back() == '\\') return directory + fileName;
  return directory + '\\' + fileName;
}

int CurrentIndexAfterDelete(int currentIndex, int deletedIndex, int rowCount) {
  if (rowCount <= 0) return -1;
  if (currentIndex > deletedIndex) --currentIndex;
  if (currentIndex >= rowCount) currentIndex = 0;
  return currentIndex;
}

int CurrentIndexAfterDeletingRows(int currentIndex, const std::vector<int>& deletedRows, int rowCount) {
  // The k-th deleted row (from 0) stands at its first index less k when its turn comes.
  int deletedSoFar = 0;
  for (int row : deletedRows) {
    ++deletedSoFar;
    currentIndex = CurrentIndexAfterDelete(currentIndex, row - (deletedSoFar - 1), rowCount - deletedSoFar);
  }
  return currentIndex;
}
