/*
 * Turns the rows of a form and the text of a list file into plain values that tests can compare
 * and print. The two are read independently, so a test can check what the form shows apart from
 * what was saved. Another helper saves a window's area of the screen as a picture.
 */
#include "pictures/PictureListSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>

#include "support/FormMainProbe.h"
#include "support/ScreenCapture.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"

std::vector<PictureRow> RowsOf(TFormMain& form) {
  std::vector<PictureRow> rows;
  for (int i = 0; i < form.PictureCount(); ++i)
    rows.push_back(
        {form.PictureCaption(i), form.PictureModeText(i), form.PictureDirectory(i), form.PictureFullPath(i)});
  return rows;
}

void PrintTo(const PictureRow& row, std::ostream* out) {
  *out << "{" << row.Caption << " | " << row.ModeText << " | " << row.Directory << " | " << row.FullPath << "}";
}

std::vector<std::string> SectionLines(const std::string& fileText, const std::string& section) {
  std::vector<std::string> lines;
  bool inside = false;
  size_t pos = 0;
  while (pos < fileText.size()) {
    size_t end = fileText.find('\n', pos);
    if (end == std::string::npos) end = fileText.size();
    std::string line = fileText.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    if (!line.empty() && line.front() == '[') {
      // A line that starts with a bracket ends the section even if it is not closed. Sections of
      // the same name are run together.
      inside = line == "[" + section + "]";
      continue;
    }
    if (inside && !line.empty()) lines.push_back(line);
  }
  return lines;
}

size_t SaveWindowPicture(HWND window, const std::string& path) {
  const RECT area = WindowRectOf(window);
  SaveScreenPng(path, &area);
  const std::vector<std::uint32_t> pixels = ScreenPixels(area);
  // Returns the number of different colours, so an area of one colour gives 1.
  return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
}
