// Fuzzing the list file's text: the section as the profile functions hand it over, collected
// into entries, and the file's text with the section written anew. The first byte is the length
// of the section buffer; the file text follows it. The file text is also taken as a whole list
// file: its encoding is found, its rows read, changed, saved and read again, in the encoding it
// is in and once more as UTF-8 with the mark in front.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/ListFileEntries.h"

namespace {

std::string LowerKey(const std::string& name) {
  std::string key = name;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// A line the profile functions can hand back: one line of the file, not a header or a comment.
bool IsProfileLine(const TListFileEntry& entry) {
  const std::string line = entry.Name + "=" + entry.Value;
  return line.find_first_of("\r\n") == std::string::npos && entry.Name[0] != '[' && entry.Name[0] != ';';
}

// A row the save writes as its line and the reader gives back as it was: one line, not a
// header or a comment, a value without quotes or blanks around it (a quoted value lost its
// quotes at the read, and what they held may have such ends).
bool IsWritableRow(const TListFileEntry& entry) {
  if (!IsProfileLine(entry)) return false;
  const char first = entry.Value.front(), last = entry.Value.back();
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (blank(first) || blank(last)) return false;
  return !((first == '"' || first == '\'') && last == first && entry.Value.size() >= 2);
}

using Rows = std::vector<TListFileEntry>;

bool SameRows(const Rows& a, const Rows& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].Value != b[i].Value) return false;
  return true;
}

// The rows of the list file's bytes in their encoding (UTF-16 is left to the profile functions).
Rows RowsOfListFile(const std::string& bytes, TListFileEncoding encoding) {
  const std::string_view text =
      encoding == TListFileEncoding::Utf8WithMark ? std::string_view(bytes).substr(3) : std::string_view(bytes);
  TListFileEntries entries(LowerKey);
  for (TListFileEntry& line : LinesOfSectionInText(text, "Files")) entries.Take(line.Name, line.Value);
  return entries.Entries();
}

// Read, change (the first row goes, the last one's value changes), save, read again: the rows
// saved are the rows read, and the file stays in its encoding.
void RoundTrip(const std::string& bytes) {
  const TListFileEncoding encoding = ListFileEncodingOf(bytes);
  if (encoding == TListFileEncoding::Utf16) return;
  Rows rows;
  for (const TListFileEntry& row : RowsOfListFile(bytes, encoding))
    if (IsWritableRow(row)) rows.push_back(row);
  if (!rows.empty()) rows.erase(rows.begin());
  if (!rows.empty()) rows.back().Value = "2";
  std::vector<std::string> lines;
  for (const TListFileEntry& row : rows) lines.push_back(row.Name + "=" + row.Value);
  const std::string saved = ListFileTextWithSection(bytes, encoding, "Files", lines);
  const TListFileEncoding savedEncoding = ListFileEncodingOf(saved);
  // A UTF-8 file whose only multi-byte sequences went with the rows is ASCII, read alike. A
  // file in the code page whose new text reads as UTF-8 is written as UTF-8 with the mark by
  // the save, which converts it through the code page.
  if (savedEncoding != encoding && !(encoding == TListFileEncoding::Utf8 && !HasNonAsciiByte(saved)) &&
      !(encoding == TListFileEncoding::Ansi && savedEncoding == TListFileEncoding::Utf8))
    __builtin_trap();
  // Without rows the first section goes, and a second one of the same name, if any, becomes the first.
  if (!lines.empty() && !SameRows(rows, RowsOfListFile(saved, savedEncoding))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const size_t length = size - 1;
  const size_t sectionLength = data[0] < length ? data[0] : length;

  TListFileEntries entries(LowerKey);
  std::vector<std::string> lines;
  for (TListFileEntry& line : LinesOfSectionBuffer(bytes, sectionLength)) entries.Take(line.Name, line.Value);
  for (const TListFileEntry& entry : entries.Entries()) {
    if (entry.Name.empty() || entry.Value.empty()) __builtin_trap();
    if (IsProfileLine(entry)) lines.push_back(entry.Name + "=" + entry.Value);
  }

  const std::string text(bytes + sectionLength, length - sectionLength);
  const std::string written = ProfileTextWithSection(text, "Files", lines);
  // Writing the same lines again changes nothing. (Without lines the first section goes, and
  // a second one of the same name, if any, becomes the first.)
  if (!lines.empty() && ProfileTextWithSection(written, "Files", lines) != written) __builtin_trap();
  ProfileTextWithSection(written, "Files", {});

  RoundTrip(text);
  RoundTrip(kUtf8Mark + text);
  return 0;
}
