#include "pictures/PictureRules.h"

const char kModeTextCenter[] = "в центре";
const char kModeTextTile[] = "размножить";
const char kModeTextStretch[] = "растянуть";

TWallpaperMode WallpaperModeOfText(const std::string& text) {
  if (text == kModeTextCenter) return wmCenter;
  if (text == kModeTextTile) return wmTile;
  return wmStretch;
}

std::string WallpaperModeText(TWallpaperMode mode) {
  switch (mode) {
    case wmCenter:
      return kModeTextCenter;
    case wmTile:
      return kModeTextTile;
    case wmStretch:
      break;
  }
  return kModeTextStretch;
}

TWallpaperMode NextWallpaperMode(TWallpaperMode mode) {
  switch (mode) {
    case wmCenter:
      return wmTile;
    case wmTile:
      return wmStretch;
    case wmStretch:
      break;
  }
  return wmCenter;
}

std::string ListFileValueOfMode(TWallpaperMode mode) { return std::to_string(static_cast<int>(mode)); }

TWallpaperMode ModeOfListFileValue(const std::string& value) {
  // A decimal integer with an optional sign; leading zeros do not change its value.
  size_t pos = 0;
  bool negative = false;
  if (pos < value.size() && (value[pos] == '+' || value[pos] == '-')) negative = value[pos++] == '-';
  if (pos == value.size()) return wmStretch;
  int number = 0;
  for (; pos < value.size(); ++pos) {
    const char c = value[pos];
    if (c < '0' || c > '9') return wmStretch;
    if (number <= wmStretch) number = number * 10 + (c - '0');  // stays small: only 0..2 matter
  }
  if (negative && number != 0) return wmStretch;
  switch (number) {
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
