// The picture list file "korvex.ini" beside the program: section "Files", one entry per row,
// key = the row's full path, value = its mode number.

#include <windows.h>

#include <string>
#include <vector>

#include "pictures/ListFileEntries.h"
#include "pictures/PictureList.h"
#include "pictures/PictureRules.h"
#include "ui/main/FormMain.h"
#include "win/ComCtrls.h"
#include "win/Exceptions.h"

namespace {

const char kSection[] = "Files";

// The key names of the section in file order, whatever their total size: the buffer grows
// until they fit, so a long list is never read in part (and then saved in part).
std::vector<std::string> ReadKeyNames(const std::string& file) {
  std::vector<char> buffer(16384);
  for (;;) {
    const DWORD length = GetPrivateProfileStringA(kSection, nullptr, "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    // Names that do not fit come back as the buffer's size less two.
    if (length + 2 < buffer.size()) return NamesOfKeyBuffer(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// A value, read whole however long it is.
std::string ReadValue(const std::string& file, const std::string& name) {
  std::vector<char> buffer(2048);
  for (;;) {
    const DWORD length = GetPrivateProfileStringA(kSection, name.c_str(), "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    // A value that does not fit comes back as the buffer's size less one.
    if (length + 1 < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

void WriteEntry(const std::string& file, const char* key, const char* value) {
  if (!WritePrivateProfileStringA(kSection, key, value, file.c_str()))
    throw EIniFileException(Format("Unable to write to %s", file.c_str()));
}

}  // namespace

void TFormMain::LoadPictureList() {
  // Rows and paths are emptied together, so they stay parallel however often this runs.
  ListViewPictures->Items().Clear();
  FPicturePaths->Clear();
  const std::string file = FProgramDir + "korvex.ini";
  TListFileEntries entries(SamePicturePath);
  for (std::string& name : ReadKeyNames(file)) {
    std::string value = ReadValue(file, name);
    entries.Take(std::move(name), std::move(value));
  }
  for (const TListFileEntry& entry : entries.Entries())
    AddPictureRow(entry.Name, WallpaperModeText(ModeOfListFileValue(entry.Value)));
}

void TFormMain::SavePictureList() {
  const std::string file = FProgramDir + "korvex.ini";
  WriteEntry(file, nullptr, nullptr);  // the whole section goes
  for (int i = 0; i < PictureCount(); ++i) {
    const std::string value = ListFileValueOfMode(WallpaperModeOfText(PictureModeText(i)));
    WriteEntry(file, PictureFullPath(i).c_str(), value.c_str());
  }
}
