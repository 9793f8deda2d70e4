// The picture list file "korvex.ini" beside the program: section "Files", one entry per row,
// key = the row's full path, value = its mode number.

#include <windows.h>

#include <string>
#include <vector>

#include "pictures/ListFileEntries.h"
#include "pictures/PictureList.h"
#include "pictures/PictureRules.h"
#include "ui/main/FormMain.h"
#include "win/ListView.h"
#include "base/Exceptions.h"
#include "win/Files.h"
#include "win/Handles.h"

namespace {

const char kSection[] = "Files";

// The section's lines in file order, read in one call whatever their total size: the buffer
// grows until they fit, so a long list is never read in part (and then saved in part).
std::vector<TListFileEntry> ReadSectionLines(const std::string& file) {
  std::vector<char> buffer(65536);
  for (;;) {
    const DWORD length = GetPrivateProfileSectionA(kSection, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                   file.c_str());
    // Lines that do not fit come back as the buffer's size less two.
    if (length + 2 < buffer.size()) return LinesOfSectionBuffer(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

[[noreturn]] void FailToWrite(const std::string& file) {
  throw EIniFileException(Format("Unable to write to %s", file.c_str()));
}

// The file's bytes as they stand; a missing file reads as none.
std::string ReadFileText(const std::string& file) {
  UniqueFile handle(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    FailToWrite(file);  // what cannot be read cannot be kept
  }
  std::string text;
  char chunk[65536];
  for (;;) {
    DWORD read = 0;
    // A read that fails part way (another program locks a part) would save over the rest.
    if (!ReadFile(handle.Get(), chunk, sizeof(chunk), &read, nullptr)) FailToWrite(file);
    if (read == 0) return text;
    text.append(chunk, read);
  }
}

// Writes the whole text beside the file, flushes it and puts it in the file's place in one
// step (TReplacingFile), so the file holds at every moment either its old text or the new one,
// whole; a file another program holds open is written over in one write.
void ReplaceFileText(const std::string& file, const std::string& text) {
  const DWORD attributes = GetFileAttributesA(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) FailToWrite(file);
  try {
    ReplaceFileWithBytes(file, text.data(), text.size());
  } catch (const EStreamError&) {
    FailToWrite(file);
  }
  // The profile functions forget the copy of the file they may keep.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}

// A file in UTF-16 (it starts with its byte-order mark) holds no text of the ANSI code page:
// the profile functions, which read and write it in its own encoding, write the list.
bool IsUtf16Text(const std::string& text) {
  return text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
}

void WriteSectionThroughProfileFunctions(const std::string& file, const std::vector<std::string>& lines) {
  if (!WritePrivateProfileStringA(kSection, nullptr, nullptr, file.c_str())) FailToWrite(file);
  for (const std::string& line : lines) {
    const size_t separator = line.find('=');
    const std::string key = line.substr(0, separator), value = line.substr(separator + 1);
    if (!WritePrivateProfileStringA(kSection, key.c_str(), value.c_str(), file.c_str())) FailToWrite(file);
  }
}

}  // namespace

void TFormMain::LoadPictureList() {
  // Rows and paths are emptied together, so they stay parallel however often this runs.
  ListViewPictures->Items().Clear();
  FPicturePaths->Clear();
  const std::string file = FProgramDir + "korvex.ini";
  // Each row's value comes from its own line, in the same pass that meets its name.
  TListFileEntries entries(PicturePathKey);
  for (TListFileEntry& line : ReadSectionLines(file)) entries.Take(std::move(line.Name), std::move(line.Value));
  TListItems::TUpdateScope update(ListViewPictures->Items());
  for (const TListFileEntry& entry : entries.Entries())
    AddPictureRow(entry.Name, WallpaperModeText(ModeOfListFileValue(entry.Value)));
}

void TFormMain::SavePictureList() {
  const std::string file = FProgramDir + "korvex.ini";
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(PictureCount()));
  for (int i = 0; i < PictureCount(); ++i)
    lines.push_back(PictureFullPath(i) + "=" + ListFileValueOfMode(WallpaperModeOfText(PictureModeText(i))));
  const std::string before = ReadFileText(file);
  if (IsUtf16Text(before)) return WriteSectionThroughProfileFunctions(file, lines);
  const std::string after = ProfileTextWithSection(before, kSection, lines);
  if (after != before) ReplaceFileText(file, after);
}
