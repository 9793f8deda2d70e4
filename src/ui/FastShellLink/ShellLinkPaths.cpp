/*
 * Shapes folder text by its backslashes alone, without touching the disk.
 */
#include "ui/FastShellLink/ShellLinkPaths.h"

std::string NormalizeSubfolder(const std::string& subfolder) {
  if (subfolder == "\\") return std::string();
  if (!subfolder.empty() && subfolder.back() != '\\') return subfolder + '\\';
  return subfolder;
}

std::vector<std::wstring> DirectoriesOnTheWay(const std::wstring& directory) {
  std::vector<std::wstring> directories;
  // Parents come first because CreateDirectoryW makes only one level per call; text after the last
  // backslash yields no entry.
  for (size_t i = 0; i < directory.size(); ++i)
    if (directory[i] == L'\\') directories.push_back(directory.substr(0, i + 1));
  return directories;
}
