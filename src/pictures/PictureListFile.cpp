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

#include "base/Exceptions.h"
#include "pictures/ListFileEntries.h"
#include "pictures/ListFileKeysAndValues.h"
#include "pictures/ListFileText.h"
#include "pictures/PicturePathComparison.h"
#include "ui/main/FormMain.h"
#include "win/Files.h"
#include "win/Handles.h"
#include "win/ListView.h"
#include "win/WideText.h"

namespace {

const char kSection[] = "Files";
// A file that another program holds without sharing (a backup tool, an editor, a virus
// scanner) is asked for again, this often, for about a second.
constexpr DWORD kHeldFileWait = 1000;
constexpr DWORD kHeldFileRetryStep = 50;
// At most this many lines that read either way are looked up on disk to choose their reading.
constexpr size_t kEitherLinesLookedUp = 64;

std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length && text ? std::string(text, length) : std::string();
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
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
        throw EFOpenError(
            Format("Cannot read file %s. %s", file.Ansi().c_str(), SystemErrorText(GetLastError()).c_str()));
      }
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    if (!IsHeldByAnother(error) || GetTickCount() - started >= kHeldFileWait)
      throw EFOpenError(Format("Cannot open file %s. %s", file.Ansi().c_str(), SystemErrorText(error).c_str()));
    Sleep(kHeldFileRetryStep);
  }
}

[[noreturn]] void FailToWrite(const std::string& file) {
  throw EIniFileException(Format("Unable to write to %s", file.c_str()));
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

}  // namespace

void TFormMain::LoadPictureList() {
  // Rows and paths are emptied together, so they stay parallel however often this runs.
  ListViewPictures->Items().Clear();
  FPicturePaths->Clear();
  const TListFileText text(ReadListFileBytes(TFilePath(FProgramDir + "korvex.ini")));
  const std::vector<TListFileEntryLine> lines = text.SectionEntries(kSection);
  const TLineReading either = ReadingOfEitherLines(text, lines);
  // Names are collected in UTF-8, whatever each line's own encoding.
  TListFileEntries entries([](const std::string& name) { return PicturePathKey(WideOfUtf8(name)); });
  for (const TListFileEntryLine& line : lines)
    entries.Take(Utf8OfWide(WideNameOf(line.Name, ReadingOfLine(text.Lines()[line.Line], either))), line.Value);
  TListItems::TUpdateScope update(ListViewPictures->Items());
  for (const TListFileEntry& entry : entries.Entries())
    AddPictureRow(WideOfUtf8(entry.Name), WallpaperModeText(ModeOfListFileValue(entry.Value)));
}

void TFormMain::SavePictureList() {
  const std::string file = FProgramDir + "korvex.ini";
  std::string bytes;
  try {
    bytes = ReadListFileBytes(TFilePath(file));
  } catch (const EStreamError&) {
    FailToWrite(file);  // what cannot be read cannot be kept
  }
  const TListFileText text(std::move(bytes));
  const std::vector<TListFileEntryLine> entries = text.SectionEntries(kSection);
  // The entries under the names they read as, in file order; a line that reads either way
  // under both, so a row finds its line whichever reading gave it.
  std::unordered_map<std::wstring, std::vector<size_t>> entriesOfName;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TListFileLine& line = text.Lines()[entries[i].Line];
    if (line.Reading == TLineReading::Either) {
      entriesOfName[WideNameOf(entries[i].Name, TLineReading::Utf8)].push_back(i);
      const std::wstring other = WideNameOf(entries[i].Name, TLineReading::CodePage);
      std::vector<size_t>& list = entriesOfName[other];
      if (list.empty() || list.back() != i) list.push_back(i);
    } else {
      entriesOfName[WideNameOf(entries[i].Name, line.Reading)].push_back(i);
    }
  }
  std::unordered_map<std::wstring, size_t> takenOfName;  // per name: how far its entries were taken
  std::vector<TSectionRow> rows;
  rows.reserve(static_cast<size_t>(PictureCount()));
  std::vector<std::pair<size_t, std::wstring>> newRows;  // a row's place and its line
  size_t cursor = 0;                                     // lines before it hold rows already placed
  for (int i = 0; i < PictureCount(); ++i) {
    const std::wstring path = PictureFile(i).Wide();
    const TWallpaperMode mode = WallpaperModeOfText(PictureModeText(i));
    const std::string value = ListFileValueOfMode(mode);
    const auto found = entriesOfName.find(path);
    if (found != entriesOfName.end()) {
      size_t& taken = takenOfName[path];
      while (taken < found->second.size() && entries[found->second[taken]].Line < cursor) ++taken;
      if (taken < found->second.size()) {
        const TListFileEntryLine& entry = entries[found->second[taken++]];
        cursor = entry.Line + 1;
        // A line is kept as it is when it gives this row as it stands.
        if (!entry.Value.empty() && ModeOfListFileValue(entry.Value) == mode)
          rows.push_back({TSectionRow::Kept, entry.Line, ""});
        else
          rows.push_back({TSectionRow::NewValue, entry.Line, value});
        continue;
      }
    }
    newRows.emplace_back(rows.size(), path + L"=" + WideOfAnsi(value));
    rows.push_back({TSectionRow::New, 0, ""});
  }
  // New lines go in the file's encoding: a file without a mark reads new lines as it reads
  // the lines that read either way.
  const TListFileEncoding encoding = text.Encoding();
  const TLineReading newReading =
      IsMarked(encoding) || newRows.empty() ? TLineReading::Utf8 : ReadingOfEitherLines(text, entries);
  bool everyNewRowFits = true;
  const auto writeNewRows = [&](TLineReading reading) {
    for (const auto& [place, line] : newRows) {
      rows[place].Text = reading == TLineReading::Utf8 ? Utf8OfWide(line) : AnsiOfWide(line);
      everyNewRowFits = everyNewRowFits && (reading == TLineReading::Utf8 || FitsAnsi(line));
    }
  };
  writeNewRows(newReading);
  std::string after = text.WithSectionRows(kSection, rows);
  // A file in the code page that must take a name outside it, or whose new text would read as
  // UTF-8 where it did not (a name such as "Её" is valid UTF-8 in 1251 bytes), becomes UTF-8
  // with the mark, each line converted as it read, so every name reads back as it was.
  if (!IsMarked(encoding) && after != text.Bytes()) {
    const TLineReading either = newRows.empty() ? ReadingOfEitherLines(text, entries) : newReading;
    const bool readsOtherwise = ListFileEncodingOf(text.Bytes()) == TListFileEncoding::Ansi &&
                                ListFileEncodingOf(after) == TListFileEncoding::Utf8;
    if (either == TLineReading::CodePage && (!everyNewRowFits || readsOtherwise)) {
      const TListFileText converted(
          text.InUtf8WithMark(either, [](std::string_view ansi) { return Utf8OfWide(WideOfAnsi(std::string(ansi))); }));
      writeNewRows(TLineReading::Utf8);
      after = converted.WithSectionRows(kSection, rows);
    }
  }
  if (after != text.Bytes()) ReplaceFileText(file, after);
}
