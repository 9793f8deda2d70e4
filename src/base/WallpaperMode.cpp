/*
 * Converts between wallpaper modes and their row texts, and steps through the modes in a cycle.
 */
#include "base/WallpaperMode.h"

const char kModeTextCenter[] = "в центре";
const char kModeTextTile[] = "размножить";
const char kModeTextStretch[] = "растянуть";

TWallpaperMode WallpaperModeOfText(const std::string& text) {
  if (text == kModeTextCenter) return wmCenter;
  if (text == kModeTextTile) return wmTile;
  // Unknown or empty text lands here too, so turning a text into a mode and back may change it.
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
