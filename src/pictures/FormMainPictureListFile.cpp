// The picture list file "korvex.ini" beside the program: section "Files", one entry per row,
// key = the row's full path, value = its mode number. The file is read whole and written whole
// beside itself, then put in its place (TReplacingFile), in the encoding it is in (the ANSI
// code page, UTF-8 with or without its mark, UTF-16); every line the user did not change is
// written back byte for byte (TListFileText), and a save that changes no row writes nothing.

#include <windows.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ProgramNames.h"
#include "base/Exceptions.h"
#include "pictures/ListFileEntries.h"
#include "pictures/ListFileKeysAndValues.h"
#include "pictures/ListFileText.h"
#include "pictures/PicturePathComparison.h"
#include "ui/main/FormMain.h"
#include "win/controls/ListView.h"
#include "win/system/Files.h"
#include "win/system/Handles.h"
#include "win/system/SystemMessage.h"
#include "win/system/WideText.h"

namespace {

const char kSection[] = "Files";
// A file that another program holds without sharing (a backup tool, an editor, a virus
// scanner) is asked for again, this often, for about a second.
constexpr DWORD kHeldFileWait = 1000;
constexpr DWORD kHeldFileRetryStep = 50;
// At most this many lines that read either way are looked up on disk to choose their reading.
constexpr size_t kEitherLinesLookedUp = 64;

std::string SystemErrorText(DWORD error) {
  const std::string message = SystemMessageText(error);
  return message.empty() ? Format("System error %lu", static_cast<unsigned long>(error)) : message;
}

bool IsHeldByAnother(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// The file's bytes as they stand; a missing file reads as none. Fails with the file's name and
// the system's reason when it cannot be read.
std::string ReadListFileBytes(const TFilePath& file) {
  const DWORD started = GetTickCount();
  for (;;) {
    UniqueFile handle(CreateFileW(file.Wide().c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle) {
      try {
        const std::vector<uint8_t> bytes = ReadAllOf(handle.Get());
        return std::string(bytes.begin(), bytes.end());
      } catch (const EStreamError&) {
        // A read that fails part way (another program locks a part) must not pass for the whole.
        // A file that shrank while it was read leaves no system error to tell.
        const DWORD error = GetLastError();
        throw EFOpenError(error == ERROR_SUCCESS
                              ? Format("Cannot read file %s.", file.Ansi().c_str())
                              : Format("Cannot read file %s. %s", file.Ansi().c_str(), SystemErrorText(error).c_str()));
      }
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    if (!IsHeldByAnother(error) || GetTickCount() - started >= kHeldFileWait)
      throw EFOpenError(Format("Cannot open file %s. %s", file.Ansi().c_str(), SystemErrorText(error).c_str()));
    Sleep(kHeldFileRetryStep);
  }
}

[[noreturn]] void FailToWrite(const TFilePath& file) {
  throw EIniFileException(Format("Unable to write to %s", file.Ansi().c_str()));
}

// Writes the whole text beside the file, flushes it and puts it in the file's place in one
// step (TReplacingFile), so the file holds at every moment either its old text or the new one,
// whole; a file another program holds open is written over in one write.
void ReplaceFileText(const TFilePath& file, const std::string& text) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) FailToWrite(file);
  try {
    ReplaceFileWithBytes(file, text.data(), text.size());
  } catch (const EStreamError&) {
    FailToWrite(file);
  }
  // The profile functions forget the copy of the file they may keep.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
}

std::wstring WideNameOf(const std::string& name, TLineReading reading) {
  return reading == TLineReading::Utf8 ? WideOfUtf8(name) : WideOfAnsi(name);
}

TLineReading OtherReading(TLineReading reading) {
  return reading == TLineReading::Utf8 ? TLineReading::CodePage : TLineReading::Utf8;
}

bool PictureExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The reading of the lines that read either way (UTF-8 or the code page): as the file reads as
// a whole, unless the pictures they name read so are missing and those they name read the other
// way are on disk. The first line that names a picture on disk in one reading decides for all.
TLineReading ReadingOfEitherLines(const TListFileText& text, const std::vector<TListFileEntryLine>& entries) {
  const TLineReading usual = text.DefaultReadingOfEither();
  size_t lookedUp = 0;
  for (const TListFileEntryLine& entry : entries) {
    if (text.Lines()[entry.Line].Reading != TLineReading::Either || entry.Value.empty()) continue;
    if (lookedUp++ == kEitherLinesLookedUp) break;
    if (PictureExists(WideNameOf(entry.Name, usual))) return usual;
    if (PictureExists(WideNameOf(entry.Name, OtherReading(usual)))) return OtherReading(usual);
  }
  return usual;
}

TLineReading ReadingOfLine(const TListFileLine& line, TLineReading either) {
  return line.Reading == TLineReading::Either ? either : line.Reading;
}

bool IsMarked(TListFileEncoding encoding) {
  return encoding != TListFileEncoding::Ansi && encoding != TListFileEncoding::Utf8;
}

// The rows of the list as the save writes them, in list order. A row finds the line it was
// read from (by its name, under either reading of a line that reads either way), after the
// line of the row before it: that line is kept as it is when it gives the row as it stands,
// and gets the row's number after its "=" when the mode changed. A row without such a line is
// new.
class TSavedRows {
public:
  TSavedRows(const TListFileText& text, std::vector<TListFileEntryLine> entries) : FEntries(std::move(entries)) {
    for (size_t i = 0; i < FEntries.size(); ++i) {
      const TListFileLine& line = text.Lines()[FEntries[i].Line];
      if (line.Reading == TLineReading::Either) {
        FEntriesOfName[WideNameOf(FEntries[i].Name, TLineReading::Utf8)].push_back(i);
        FEntriesOfName[WideNameOf(FEntries[i].Name, TLineReading::CodePage)].push_back(i);
      } else {
        FEntriesOfName[WideNameOf(FEntries[i].Name, line.Reading)].push_back(i);
      }
    }
  }

  void Add(const std::wstring& path, TWallpaperMode mode) {
    const std::string value = ListFileValueOfMode(mode);
    if (const TListFileEntryLine* entry = NextLineOf(path)) {
      FNextLine = entry->Line + 1;
      if (!entry->Value.empty() && ModeOfListFileValue(entry->Value) == mode)
        FRows.push_back({TSectionRow::Kept, entry->Line, ""});
      else
        FRows.push_back({TSectionRow::NewValue, entry->Line, value});
      return;
    }
    FNewRows.emplace_back(FRows.size(), path + L"=" + WideOfAnsi(value));
    FRows.push_back({TSectionRow::New, 0, ""});
  }

  bool HasNewRows() const { return !FNewRows.empty(); }
  // Writes the new rows' lines in `reading`; false when one of them does not fit the code page.
  bool WriteNewRows(TLineReading reading) {
    bool everyOneFits = true;
    for (const auto& [place, line] : FNewRows) {
      FRows[place].Text = reading == TLineReading::Utf8 ? Utf8OfWide(line) : AnsiOfWide(line);
      everyOneFits = everyOneFits && (reading == TLineReading::Utf8 || FitsAnsi(line));
    }
    return everyOneFits;
  }
  const std::vector<TSectionRow>& Rows() const { return FRows; }
  const std::vector<TListFileEntryLine>& Entries() const { return FEntries; }

private:
  const TListFileEntryLine* NextLineOf(const std::wstring& path) {
    const auto found = FEntriesOfName.find(path);
    if (found == FEntriesOfName.end()) return nullptr;
    size_t& taken = FTakenOfName[path];
    while (taken < found->second.size() && FEntries[found->second[taken]].Line < FNextLine) ++taken;
    return taken < found->second.size() ? &FEntries[found->second[taken++]] : nullptr;
  }

  std::vector<TListFileEntryLine> FEntries;
  std::unordered_map<std::wstring, std::vector<size_t>> FEntriesOfName;  // in file order
  std::unordered_map<std::wstring, size_t> FTakenOfName;                 // how far each name's were taken
  size_t FNextLine = 0;                                                  // the line after the last row's
  std::vector<TSectionRow> FRows;
  std::vector<std::pair<size_t, std::wstring>> FNewRows;  // a new row's place and its line
};

// The file's bytes with the rows. New lines go in the file's encoding: in a file without a
// mark, as the file reads its lines that read either way. A file in the code page that must
// take a name outside it, or whose new bytes would read as UTF-8 where they did not (a name
// such as "Её" is valid UTF-8 in 1251 bytes), becomes UTF-8 with the mark, each line converted
// as it read, so every name reads back as it was.
std::string BytesWithRows(const TListFileText& text, TSavedRows& rows) {
  if (IsMarked(text.Encoding())) {
    rows.WriteNewRows(TLineReading::Utf8);
    return text.WithSectionRows(kSection, rows.Rows());
  }
  const TLineReading either = rows.HasNewRows() || text.Encoding() == TListFileEncoding::Ansi
                                  ? ReadingOfEitherLines(text, rows.Entries())
                                  : text.DefaultReadingOfEither();
  const bool everyNewRowFits = rows.WriteNewRows(either);
  const std::string bytes = text.WithSectionRows(kSection, rows.Rows());
  const bool readsOtherwise =
      text.Encoding() == TListFileEncoding::Ansi && ListFileEncodingOf(bytes) == TListFileEncoding::Utf8;
  if (either != TLineReading::CodePage || bytes == text.Bytes() || (everyNewRowFits && !readsOtherwise)) return bytes;
  const TListFileText converted(
      text.InUtf8WithMark(either, [](std::string_view ansi) { return Utf8OfWide(WideOfAnsi(std::string(ansi))); }));
  rows.WriteNewRows(TLineReading::Utf8);
  return converted.WithSectionRows(kSection, rows.Rows());
}

}  // namespace

void TFormMain::LoadPictureList() {
  ListViewPictures->Items().Clear();
  const TListFileText text(ReadListFileBytes(ListFilePath()));
  const std::vector<TListFileEntryLine> lines = text.SectionEntries(kSection);
  const TLineReading either = ReadingOfEitherLines(text, lines);
  // Names are collected in UTF-8, whatever each line's own encoding.
  TListFileEntries entries([](const std::string& name) { return PicturePathKey(WideOfUtf8(name)); });
  for (const TListFileEntryLine& line : lines)
    entries.Take(Utf8OfWide(WideNameOf(line.Name, ReadingOfLine(text.Lines()[line.Line], either))), line.Value);
  TListItems::TUpdateScope update(ListViewPictures->Items());
  for (const TListFileEntry& entry : entries.Entries())
    AddPictureRow(TFilePath(WideOfUtf8(entry.Name)), WallpaperModeText(ModeOfListFileValue(entry.Value)));
}

void TFormMain::SavePictureList() {
  const TFilePath file = ListFilePath();
  std::string bytes;
  try {
    bytes = ReadListFileBytes(file);
  } catch (const EStreamError&) {
    FailToWrite(file);  // what cannot be read cannot be kept
  }
  const TListFileText text(std::move(bytes));
  TSavedRows rows(text, text.SectionEntries(kSection));
  for (int i = 0; i < PictureCount(); ++i) rows.Add(PictureFile(i).Wide(), WallpaperModeOfText(PictureModeText(i)));
  const std::string after = BytesWithRows(text, rows);
  if (after != text.Bytes()) ReplaceFileText(file, after);
}
