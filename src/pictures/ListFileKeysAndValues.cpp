#include "pictures/ListFileKeysAndValues.h"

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

bool PathFitsListFile(const std::wstring& path) { return path.find(L'=') == std::wstring::npos; }
