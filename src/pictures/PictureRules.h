#pragma once
// The rules of a picture row that need no window: the list file numbers of the display modes,
// the file name and directory of a path, the full path of a row, and how the current index
// follows a deleted row.

#include <string>
#include <vector>

#include "base/WallpaperMode.h"

// The list file stores the mode as its decimal number.
std::string ListFileValueOfMode(TWallpaperMode mode);
// A stored value: the decimal numbers 0, 1 and 2 give their modes; anything else (not a
// number, out of range, the tail of a path that held "=") is shown stretched, as the writer
// and the renderer treat an unknown row text, so the row survives the next save.
TWallpaperMode ModeOfListFileValue(const std::string& value);
// Whether a path can be a key of the list file: the file reads a key only up to its first
// "=", so a path holding one would come back as another path after the next save.
bool PathFitsListFile(const std::string& path);

// The text after the last "\" or ":" of a path.
std::string FileNameOfPath(const std::string& path);
// The text up to the last "\" or ":"; its final "\" is dropped unless a ":" or "\" comes
// before it, so C:\sea.jpg gives C:\ and \\server\share\sea.jpg gives \\server\share.
std::string DirectoryOfPath(const std::string& path);
// Directory and file name joined by one "\" (none added after a directory ending in "\").
std::string FullPathOfRow(const std::string& directory, const std::string& fileName);

// The current index after row `deletedIndex` was deleted, leaving `rowCount` rows.
int CurrentIndexAfterDelete(int currentIndex, int deletedIndex, int rowCount);
// The current index after the rows at `deletedRows` (their indices before any of them went,
// ascending, each once) were deleted from `rowCount` rows: the rule above for each row in turn,
// from the first, at the index the row has when its turn comes.
int CurrentIndexAfterDeletingRows(int currentIndex, const std::vector<int>& deletedRows, int rowCount);
