#pragma once
// What a picture row becomes in the list file: its full path is the key and its display mode's
// number the value.

#include <string>

#include "base/WallpaperMode.h"

// The list file stores the mode as its decimal number.
std::string ListFileValueOfMode(TWallpaperMode mode);
// A stored value: the decimal numbers 0, 1 and 2 give their modes; anything else (not a
// number, out of range, the tail of a path that held "=") is shown stretched, as the writer
// and the renderer treat an unknown row text, so the row survives the next save.
TWallpaperMode ModeOfListFileValue(const std::string& value);
// Whether a path can be a key of the list file: the file reads a key only up to its first
// "=", so a path holding one would come back as another path after the next save.
bool PathFitsListFile(const std::wstring& path);
