/*
 * Reads the name=value lines of one section of an INI-style text, and writes such a section back.
 * The lines come from a buffer of zero-ended strings or from the whole text, with names and values
 * trimmed alike in both. Writing cuts the text into lines, finds the range the section covers and
 * puts the new lines there, while the text around that range is copied byte for byte. A UTF-8 mark
 * is set aside before this and put back after it.
 */
#include "pictures/ListFileEntries.h"

#include <cstring>
#include <string_view>

void TListFileEntries::Take(std::string name, std::string value) {
  if (name.empty()) return;
  // The key is recorded before the value is looked at, so a first "a=" adds no entry and still
  // shuts out a later "a=x" with the same key.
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

// Takes off one pair of equal quotes. The size test keeps a lone quote, which is both front and
// back, from counting as a pair.
std::string WithoutQuotes(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

// Each line ends at a zero byte, and an empty line ends the list: "a=1", zero, "b", zero, zero
// gives a with "1" and b with an empty value. Lines that start with ';' are kept here, unlike in
// LinesOfSectionInText.
std::vector<TListFileEntry> LinesOfSectionBuffer(const char* buffer, size_t length) {
  std::vector<TListFileEntry> lines;
  size_t pos = 0;
  while (pos < length && buffer[pos] != '\0') {
    const char* line = buffer + pos;
    const void* zero = std::memchr(line, '\0', length - pos);
    // A last line without its zero runs to the end of the buffer; pos then becomes length + 1,
    // which ends the loop.
    const char* lineEnd = zero ? static_cast<const char*>(zero) : buffer + length;
    // The first '=' separates, so a value may hold more of them.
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

// The lines follow one another without gaps, line ends included, so the text can be cut at any
// Begin and joined again without losing a byte.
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

// The view points into the text, which must outlive it.
std::string_view WithoutLineEnd(const std::string& text, const TextLine& line) {
  size_t end = line.End;
  while (end > line.Begin && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  return std::string_view(text).substr(line.Begin, end - line.Begin);
}

bool HeaderName(const std::string& text, const TextLine& line, std::string& name) {
  return IsSectionHeader(WithoutLineEnd(text, line), &name);
}

// Only A to Z are folded; other bytes, such as those of accented letters, must be equal.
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

bool IsSectionHeader(std::string_view line, std::string* name) {
  size_t begin = 0;
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  if (begin == line.size() || line[begin] != '[') return false;
  // The last ']' closes the name, so "[a]b] c" is the header of "a]b" and the text after the
  // bracket is ignored.
  const size_t close = line.rfind(']');
  if (close == std::string_view::npos || close <= begin) return false;
  if (name) *name = Trimmed(line.data() + begin + 1, line.data() + close);
  return true;
}

std::vector<TListFileEntry> LinesOfSectionInText(std::string_view text, const std::string& section) {
  std::vector<TListFileEntry> lines;
  // The line helpers take a std::string, and the views made below point into this copy.
  const std::string whole(text);
  bool inSection = false;
  std::string name;
  for (const TextLine& textLine : LinesOfText(whole)) {
    const std::string_view line = WithoutLineEnd(whole, textLine);
    if (IsSectionHeader(line, &name)) {
      // The next header ends the section whatever its name, so a second section of the same name
      // is not read.
      if (inSection) break;
      inSection = SameAsciiIgnoringCase(name, section);
      continue;
    }
    if (!inSection) continue;
    const std::string trimmed = Trimmed(line.data(), line.data() + line.size());
    // A ';' marks a comment only as the first character after the blanks; later in a line it
    // belongs to the value.
    if (trimmed.empty() || trimmed.front() == ';') continue;
    const size_t separator = trimmed.find('=');
    if (separator == std::string::npos) {
      lines.push_back({trimmed, std::string()});
    } else {
      const char* at = trimmed.data();
      lines.push_back({Trimmed(at, at + separator), WithoutQuotes(Trimmed(at + separator + 1, at + trimmed.size()))});
    }
  }
  return lines;
}

const char kUtf8Mark[] = "\xEF\xBB\xBF";

bool HasNonAsciiByte(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

bool IsWellFormedUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    // Only the second byte has a range that depends on the lead byte. After E0 it starts at A0, so
    // E0 80 80 is refused; the bytes after it may be anything from 80 to BF.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      return false;
    }
    // This must come before the reads below: a sequence cut off by the end of the text is refused,
    // not read past it.
    if (bytes.size() - i < length) return false;
    if (byte(i + 1) < low || byte(i + 1) > high) return false;
    for (size_t k = 2; k < length; ++k)
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    i += length;
  }
  return true;
}

// The marks are tested first, since they are non-ASCII bytes themselves. Text of ASCII bytes alone
// gives Ansi, as nothing in it tells the two encodings apart.
TListFileEncoding ListFileEncodingOf(std::string_view bytes) {
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
    return TListFileEncoding::Utf16;
  if (bytes.substr(0, 3) == kUtf8Mark) return TListFileEncoding::Utf8WithMark;
  if (HasNonAsciiByte(bytes) && IsWellFormedUtf8(bytes)) return TListFileEncoding::Utf8;
  return TListFileEncoding::Ansi;
}

std::string ListFileTextWithSection(const std::string& bytes, TListFileEncoding encoding, const std::string& section,
                                    const std::vector<std::string>& lines) {
  if (encoding != TListFileEncoding::Utf8WithMark) return ProfileTextWithSection(bytes, section, lines);
  // With the mark still in front, a header on the first line would not begin with '[' and would be
  // missed. The encoding must be that of these bytes, because three are cut off unseen.
  return kUtf8Mark + ProfileTextWithSection(bytes.substr(3), section, lines);
}

// Replaces the first section of that name, or removes it when there are no lines. With "x=1" and
// an empty line under [a], then [b], writing "y=2" to [a] changes only the "x=1" line: header is
// 0, next is 3 and sectionEnd goes back to 2.
std::string ProfileTextWithSection(const std::string& text, const std::string& section,
                                   const std::vector<std::string>& lines) {
  std::string written;
  if (!lines.empty()) {
    written = "[" + section + "]\r\n";
    for (const std::string& line : lines) written += line + "\r\n";
  }
  const std::vector<TextLine> textLines = LinesOfText(text);
  // The number of lines stands for "not found".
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
    // Without this line end the new header would join the last line and not be seen as a header.
    if (!result.empty() && result.back() != '\n') result += "\r\n";
    return result + written;
  }
  size_t next = header + 1;
  while (next < textLines.size() && !HeaderName(text, textLines[next], name)) ++next;
  // Empty lines between the section and the next one stay; at the end of the file they go.
  size_t sectionEnd = next;
  // The walk back stops after the header, so the header's own line is always in the replaced
  // range.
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
