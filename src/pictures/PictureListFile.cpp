// The picture list file "korvex.ini" beside the program: section "Files", one entry per row,
// key = the row's full path, value = its mode number. The file is read and written in the
// encoding it is in (the ANSI code page, UTF-8 with or without its mark, UTF-16).

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "ProgramNames.h"
#include "base/Exceptions.h"
#include "pictures/ListFileEntries.h"
#include "pictures/ListFileKeysAndValues.h"
#include "pictures/PicturePathComparison.h"
#include "ui/main/FormMain.h"
#include "win/Files.h"
#include "win/Handles.h"
#include "win/ListView.h"
#include "win/WideText.h"

namespace {

const char kSection[] = "Files";
const wchar_t kWideSection[] = L"Files";

// The section's lines of a UTF-16 file in file order, read in one call whatever their total
// size (the buffer grows until they fit, so a long list is never read in part and then saved
// in part), in UTF-8.
std::vector<TListFileEntry> ReadUtf16SectionLines(const std::string& file) {
  const std::wstring wideFile = WideOfAnsi(file);
  std::vector<wchar_t> buffer(65536);
  for (;;) {
    const DWORD length =
        GetPrivateProfileSectionW(kWideSection, buffer.data(), static_cast<DWORD>(buffer.size()), wideFile.c_str());
    // Lines that do not fit come back as the buffer's size less two.
    if (length + 2 < buffer.size()) {
      // Zero characters stay zero bytes, so the lines keep their ends.
      const std::string lines = Utf8OfWide(std::wstring(buffer.data(), length));
      return LinesOfSectionBuffer(lines.data(), lines.size());
    }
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

// A file in UTF-16 is read and written by the profile functions, which keep its encoding; the
// wide calls keep every name.
void WriteSectionThroughProfileFunctions(const std::string& file, const std::vector<std::wstring>& lines) {
  const std::wstring wideFile = WideOfAnsi(file);
  if (!WritePrivateProfileStringW(kWideSection, nullptr, nullptr, wideFile.c_str())) FailToWrite(file);
  for (const std::wstring& line : lines) {
    const size_t separator = line.find(L'=');
    const std::wstring key = line.substr(0, separator), value = line.substr(separator + 1);
    if (!WritePrivateProfileStringW(kWideSection, key.c_str(), value.c_str(), wideFile.c_str())) FailToWrite(file);
  }
}

bool IsUtf8(TListFileEncoding encoding) {
  return encoding == TListFileEncoding::Utf8 || encoding == TListFileEncoding::Utf8WithMark;
}

// The section's lines of a file in the encoding of its names: UTF-8 for UTF-8 and UTF-16 files,
// the code page for the rest.
std::vector<TListFileEntry> SectionLinesOf(const std::string& file, const std::string& bytes,
                                           TListFileEncoding encoding) {
  switch (encoding) {
    case TListFileEncoding::Utf16:
      return ReadUtf16SectionLines(file);
    case TListFileEncoding::Utf8WithMark:
      return LinesOfSectionInText(std::string_view(bytes).substr(3), kSection);
    case TListFileEncoding::Utf8:
    case TListFileEncoding::Ansi:
      break;
  }
  return LinesOfSectionInText(bytes, kSection);
}

// The file's bytes with the section holding the rows, written in the file's encoding.
std::string TextWithRows(const std::string& bytes, TListFileEncoding encoding, const std::vector<std::wstring>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const std::wstring& row : rows) lines.push_back(IsUtf8(encoding) ? Utf8OfWide(row) : AnsiOfWide(row));
  return ListFileTextWithSection(bytes, encoding, kSection, lines);
}

}  // namespace

void TFormMain::LoadPictureList() {
  // Rows and paths are emptied together, so they stay parallel however often this runs.
  ListViewPictures->Items().Clear();
  FPicturePaths->Clear();
  const std::string file = FProgramDir + kPictureListFile;
  // A file that cannot be read gives an empty list, as a missing one does.
  std::string bytes;
  try {
    bytes = ReadFileText(file);
  } catch (const EIniFileException&) {
  }
  const TListFileEncoding encoding = ListFileEncodingOf(bytes);
  const bool utf8Names = encoding != TListFileEncoding::Ansi;
  const auto wideName = [utf8Names](const std::string& name) {
    return utf8Names ? WideOfUtf8(name) : WideOfAnsi(name);
  };
  // Each row's value comes from its own line, in the same pass that meets its name.
  TListFileEntries entries([&](const std::string& name) { return PicturePathKey(wideName(name)); });
  for (TListFileEntry& line : SectionLinesOf(file, bytes, encoding))
    entries.Take(std::move(line.Name), std::move(line.Value));
  TListItems::TUpdateScope update(ListViewPictures->Items());
  for (const TListFileEntry& entry : entries.Entries())
    AddPictureRow(wideName(entry.Name), WallpaperModeText(ModeOfListFileValue(entry.Value)));
}

void TFormMain::SavePictureList() {
  const std::string file = FProgramDir + kPictureListFile;
  std::vector<std::wstring> rows;
  rows.reserve(static_cast<size_t>(PictureCount()));
  bool everyRowFitsAnsi = true;
  for (int i = 0; i < PictureCount(); ++i) {
    const std::wstring value = WideOfAnsi(ListFileValueOfMode(WallpaperModeOfText(PictureModeText(i))));
    rows.push_back(PictureFile(i).Wide() + L"=" + value);
    everyRowFitsAnsi = everyRowFitsAnsi && FitsAnsi(rows.back());
  }
  const std::string before = ReadFileText(file);
  const TListFileEncoding encoding = ListFileEncodingOf(before);
  if (encoding == TListFileEncoding::Utf16) return WriteSectionThroughProfileFunctions(file, rows);
  std::string after = TextWithRows(before, encoding, rows);
  // A file in the code page that must take a name outside it, or whose new text would read as
  // UTF-8 (a name such as "Её" is valid UTF-8 in 1251 bytes), becomes UTF-8 with the mark, its
  // other lines converted as they read, so every name reads back as it was.
  if (encoding == TListFileEncoding::Ansi &&
      (!everyRowFitsAnsi || ListFileEncodingOf(after) != TListFileEncoding::Ansi))
    after = TextWithRows(kUtf8Mark + Utf8OfWide(WideOfAnsi(before)), TListFileEncoding::Utf8WithMark, rows);
  if (after != before) ReplaceFileText(file, after);
}
