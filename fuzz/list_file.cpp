// Fuzzing the list file's bytes: its lines, the entries of its "Files" section, and the file
// saved with rows kept, changed, deleted and added. The input is the whole file, in any of its
// encodings (a UTF-16 mark in front makes it UTF-16). Every save is read again: it gives the
// rows saved, every line kept is in it byte for byte, and a save that keeps every row changes
// no byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Utf8Text.h"
#include "pictures/ListFileText.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

std::string LowerKey(const std::string& name) {
  std::string key = name;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

struct Row {
  std::string Name;
  std::string Value;
  size_t Line;
  bool operator==(const Row& other) const { return Name == other.Name && Value == other.Value; }
};

// The rows as the program reads them: the first line of a name decides, an empty value gives none.
std::vector<Row> RowsOf(const TListFileText& text) {
  std::vector<Row> rows;
  std::unordered_set<std::string> seen;
  for (const TListFileEntryLine& entry : text.SectionEntries("Files")) {
    if (entry.Name.empty() || !seen.insert(LowerKey(entry.Name)).second || entry.Value.empty()) continue;
    rows.push_back({entry.Name, entry.Value, entry.Line});
  }
  return rows;
}

// The lines cover the file after its mark, in order, each ending at CR LF, LF, a CR alone or
// the end of the file, and holding no line end inside.
void CheckLines(const TListFileText& text) {
  const std::string& bytes = text.Bytes();
  const bool utf16 =
      text.Encoding() == TListFileEncoding::Utf16LittleEndian || text.Encoding() == TListFileEncoding::Utf16BigEndian;
  size_t at = utf16 ? 2 : text.Encoding() == TListFileEncoding::Utf8WithMark ? 3 : 0;
  for (const TListFileLine& line : text.Lines()) {
    Check(line.Begin == at && line.Begin <= line.TextEnd && line.TextEnd <= line.End && line.End <= bytes.size());
    Check(line.Text.find_first_of("\r\n") == std::string::npos);
    Check(line.End - line.TextEnd <= (utf16 ? 4u : 2u));
    at = line.End;
  }
  // Only an odd last byte of UTF-16 is no line's.
  Check(bytes.size() - at == (utf16 ? (bytes.size() - 2) % 2 : 0));
}

// Every kept row's line is among the lines of `saved`, byte for byte.
void CheckKeptLines(const TListFileText& before, const std::vector<TSectionRow>& rows, const TListFileText& saved) {
  std::unordered_set<std::string> savedLines;
  for (const TListFileLine& line : saved.Lines())
    savedLines.insert(saved.Bytes().substr(line.Begin, line.TextEnd - line.Begin));
  for (const TSectionRow& row : rows) {
    if (row.Kind != TSectionRow::Kept) continue;
    const TListFileLine& line = before.Lines()[row.Line];
    Check(savedLines.count(before.Bytes().substr(line.Begin, line.TextEnd - line.Begin)) == 1);
  }
}

void SaveAndReadAgain(const std::string& bytes, uint8_t change) {
  const TListFileText text(bytes);
  CheckLines(text);
  const std::vector<Row> read = RowsOf(text);

  // Every row kept: the entries that gave no row go, every other byte stays.
  std::vector<TSectionRow> kept;
  for (const Row& row : read) kept.push_back({TSectionRow::Kept, row.Line, ""});
  const std::string same = text.WithSectionRows("Files", kept);
  const TListFileText sameText(same);
  CheckLines(sameText);
  Check(sameText.Encoding() == text.Encoding() || text.Encoding() == TListFileEncoding::Ansi ||
        text.Encoding() == TListFileEncoding::Utf8);
  if (!read.empty()) {
    Check(RowsOf(sameText) == read);
    CheckKeptLines(text, kept, sameText);
    Check(sameText.WithSectionRows("Files", [&] {
      std::vector<TSectionRow> again;
      for (const Row& row : RowsOf(sameText)) again.push_back({TSectionRow::Kept, row.Line, ""});
      return again;
    }()) == same);
    // A file whose entries all give rows is written back as it was.
    if (text.SectionEntries("Files").size() == read.size()) Check(same == bytes);
  }

  // Rows deleted, changed and added, as the change byte says.
  std::vector<Row> expected;
  std::vector<TSectionRow> rows;
  std::unordered_set<std::string> names;
  for (size_t i = 0; i < read.size(); ++i) {
    const unsigned what = (change >> (i % 4 * 2)) & 3;
    if (what == 0) continue;  // deleted
    names.insert(LowerKey(read[i].Name));
    if (what == 1) {
      rows.push_back({TSectionRow::NewValue, read[i].Line, std::to_string(i % 3)});
      expected.push_back({read[i].Name, std::to_string(i % 3), 0});
    } else {
      rows.push_back({TSectionRow::Kept, read[i].Line, ""});
      expected.push_back(read[i]);
    }
  }
  for (const char* added : {"C:\\fuzz\\added.jpg", "C:\\fuzz\\other.bmp"}) {
    if (names.count(LowerKey(added))) continue;
    rows.push_back({TSectionRow::New, 0, std::string(added) + "=1"});
    expected.push_back({added, "1", 0});
  }
  const TListFileText saved(text.WithSectionRows("Files", rows));
  CheckLines(saved);
  Check(RowsOf(saved) == expected);
  CheckKeptLines(text, rows, saved);
  if (text.Encoding() != TListFileEncoding::Ansi && text.Encoding() != TListFileEncoding::Utf8)
    Check(saved.Encoding() == text.Encoding() && saved.Bytes().substr(0, 2) == bytes.substr(0, 2));

  // Without a mark, the same lines in UTF-8 after the mark, one for one.
  if (text.Encoding() == TListFileEncoding::Ansi || text.Encoding() == TListFileEncoding::Utf8) {
    const TListFileText converted(text.InUtf8WithMark(TLineReading::CodePage, [](std::string_view ansi) {
      std::string text;
      for (char c : ansi) text += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xD0\x96";
      return text;
    }));
    Check(converted.Encoding() == TListFileEncoding::Utf8WithMark);
    Check(converted.Lines().size() == text.Lines().size());
    Check(IsWellFormedUtf8(converted.Bytes()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t change = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  SaveAndReadAgain(bytes, change);
  // The same text after a UTF-8 mark, and after each UTF-16 mark.
  SaveAndReadAgain(kUtf8Mark + bytes, change);
  SaveAndReadAgain("\xFF\xFE" + bytes, change);
  SaveAndReadAgain("\xFE\xFF" + bytes, change);
  return 0;
}
