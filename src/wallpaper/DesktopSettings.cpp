/*
 * Maps a display mode to a pair of style strings, and copies a file name into a fixed buffer once
 * its length is checked.
 */
#include "wallpaper/DesktopSettings.h"

#include <cstring>

#include "base/Exceptions.h"

std::optional<TDesktopStyle> DesktopStyleOfMode(int mode) {
  switch (mode) {
    case 0:
      return TDesktopStyle{"0", "0"};
    case 1:
      return TDesktopStyle{"1", "0"};
    case 2:
      return TDesktopStyle{"0", "2"};
  }
  return std::nullopt;
}

void TWallpaperNameBuffer::CheckFits(const std::string& fileName) {
  // One byte is kept for the terminating zero: 255 characters pass, 256 throw.
  if (fileName.size() >= kSize)
    throw EInvalidOperation(
        Format("The wallpaper file name is %u characters long, more than the %u the desktop accepts: %s",
               static_cast<unsigned>(fileName.size()), static_cast<unsigned>(kSize - 1), fileName.c_str()));
}

TWallpaperNameBuffer::TWallpaperNameBuffer(const std::string& fileName) {
  // Must precede the memcpy, which has no bound of its own.
  CheckFits(fileName);
  std::memcpy(FBytes.data(), fileName.data(), fileName.size());
  FBytes[fileName.size()] = '\0';
}
