#include "pictures/ListFileEntries.h"

#include <cstring>

void TListFileEntries::Take(std::string name, std::string value) {
  if (name.empty()) return;
  if (!FSeenKeys.insert(FKeyOf(name)).second) return;
  if (value.empty()) return;
  FEntries.push_back({std::move(name), std::move(value)});
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const char* begin, const char* end) {
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  return std::string(begin, end);
}

std::string WithoutQuotes(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::vector<TListFileEntry> LinesOfSectionBuffer(const char* buffer, size_t length) {
  std::vector<TListFileEntry> lines;
  size_t pos = 0;
  while (pos < length && buffer[pos] != '\0') {
    const char* line = buffer + pos;
    const void* zero = std::memchr(line, '\0', length - pos);
    const char* lineEnd = zero ? static_cast<const char*>(zero) : buffer + length;
    const void* equals = std::memchr(line, '=', static_cast<size_t>(lineEnd - line));
    if (equals) {
      const char* separator = static_cast<const char*>(equals);
      lines.push_back({Trimmed(line, separator), WithoutQuotes(Trimmed(separator + 1, lineEnd))});
    } else {
      lines.push_back({Trimmed(line, lineEnd), std::string()});
    }
    pos = static_cast<size_t>(lineEnd - buffer) + 1;
  }
  return lines;
}

namespace {

struct TextLine {
  size_t Begin;  // first byte of the line
  size_t End;    // the byte after its line end ("\n", or the end of the text)
};

std::vector<TextLine> LinesOfText(const std::string& text) {
  std::vector<TextLine> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t newline = text.find('\n', pos);
    const size_t end = newline == std::string::npos ? text.size() : newline + 1;
    lines.push_back({pos, end});
    pos = end;
  }
  return lines;
}

// Whether the line is a section header ("[name]", blanks around it allowed); its name goes to
// `name`.
bool HeaderName(const std::string& text, const TextLine& line, std::string& name) {
  size_t begin = line.Begin;
  while (begin < line.End && IsBlank(text[begin])) ++begin;
  if (begin == line.End || text[begin] != '[') return false;
  size_t end = line.End;
  while (end > begin && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  const size_t close = text.rfind(']', end - 1);
  if (close != std::string::npos && close > begin) end = close;
  name = Trimmed(text.data() + begin + 1, text.data() + end);
  return true;
}

bool SameAsciiIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsEmptyLine(const std::string& text, const TextLine& line) {
  for (size_t i = line.Begin; i < line.End; ++i)
    if (!IsBlank(text[i]) && text[i] != '\r' && text[i] != '\n') return false;
  return true;
}

}  // namespace

std::string ProfileTextWithSection(const std::string& text, const std::string& section,
                                   const std::vector<std::string>& lines) {
  std::string written;
  if (!lines.empty()) {
    written = "[" + section + "]\r\n";
    for (const std::string& line : lines) written += line + "\r\n";
  }
  const std::vector<TextLine> textLines = LinesOfText(text);
  size_t header = textLines.size();
  std::string name;
  for (size_t i = 0; i < textLines.size(); ++i)
    if (HeaderName(text, textLines[i], name) && SameAsciiIgnoringCase(name, section)) {
      header = i;
      break;
    }
  if (header == textLines.size()) {
    if (written.empty()) return text;
    std::string result = text;
    if (!result.empty() && result.back() != '\n') result += "\r\n";
    return result + written;
  }
  size_t next = header + 1;
  while (next < textLines.size() && !HeaderName(text, textLines[next], name)) ++next;
  // Empty lines between the section and the next one stay; at the end of the file they go.
  size_t sectionEnd = next;
  if (next < textLines.size())
    while (sectionEnd > header + 1 && IsEmptyLine(text, textLines[sectionEnd - 1])) --sectionEnd;
  const size_t replacedBegin = textLines[header].Begin;
  const size_t replacedEnd = sectionEnd < textLines.size() ? textLines[sectionEnd].Begin : text.size();
  if (written.empty() && next < textLines.size()) {
    // Without the section, the empty lines after it would separate nothing.
    const size_t nextBegin = textLines[next].Begin;
    return text.substr(0, replacedBegin) + text.substr(nextBegin);
  }
  return text.substr(0, replacedBegin) + written + text.substr(replacedEnd);
}
