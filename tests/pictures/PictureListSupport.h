#pragma once
// What the picture list tests share: the rows of a main window, and the list file's text.

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/MainFormSession.h"

// A row as the rest of the program sees it.
struct PictureRow {
  std::string Caption;
  std::string ModeText;
  std::string Directory;
  std::string FullPath;
  bool operator==(const PictureRow&) const = default;
};
std::vector<PictureRow> RowsOf(TFormMain& form);
// Lets a failed comparison show the rows' texts.
void PrintTo(const PictureRow& row, std::ostream* out);

// Saves what the screen shows of a window as a PNG file; returns its pixels' distinct colours,
// so a test can tell a drawn control from an empty one.
size_t SaveWindowPicture(HWND window, const std::string& path);

// The lines of one section of the list file's text, in file order.
std::vector<std::string> SectionLines(const std::string& fileText, const std::string& section);
