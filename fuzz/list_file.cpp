// Fuzzing the list file's text: the section as the profile functions hand it over, collected
// into entries, and the file's text with the section written anew. The first byte is the length
// of the section buffer; the file text follows it.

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
  return 0;
}
