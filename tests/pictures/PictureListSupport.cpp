#include "pictures/PictureListSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "support/FormMainProbe.h"
#include "support/WineTestSupport.h"

void WriteListFile(const std::string& content) {
  MainFormSession::WriteListFile(content);
  // The documented flush: the profile functions drop the copy they keep of the file.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, MainFormSession::ListFilePath().c_str());
}

std::string ReadListFile() {
  return FileExists(MainFormSession::ListFilePath()) ? ReadFileBytes(MainFormSession::ListFilePath()) : std::string();
}

void RemoveListFile() {
  // Flushed first: after a failed save the profile functions may still hold changes to write.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, MainFormSession::ListFilePath().c_str());
  MainFormSession::RemoveListFile();
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, MainFormSession::ListFilePath().c_str());
}

std::vector<PictureRow> RowsOf(TFormMain& form) {
  std::vector<PictureRow> rows;
  TStringList& paths = *FormMainProbe::PicturePaths(form);
  EXPECT_EQ(paths.Count(), form.PictureCount()) << "the path list runs parallel to the rows";
  for (int i = 0; i < form.PictureCount(); ++i)
    rows.push_back({form.PictureCaption(i), form.PictureModeText(i), form.PictureDirectory(i),
                    form.PictureFullPath(i), i < paths.Count() ? paths[i] : std::string()});
  return rows;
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
      inside = line == "[" + section + "]";
      continue;
    }
    if (inside && !line.empty()) lines.push_back(line);
  }
  return lines;
}
