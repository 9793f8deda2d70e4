/*
 * Splits the file's bytes once into lines, each held as byte offsets plus a text copy, and answers
 * everything else from them. The constructor settles the encoding first, since it decides where
 * the text begins and whether a unit is one byte or two. Section look-ups read the text copies,
 * while a save copies byte ranges through the offsets, so a kept line is never re-encoded. A
 * line's index ties the entries read to the rows handed back for saving, so it holds only for the
 * same object.
 */
#include "pictures/ListFileText.h"

#include "base/Utf8Text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string_view WithoutQuotes(std::string_view value) {
  // The size test keeps a lone quote from serving as both ends. One pair goes at most: ''a''
  // becomes 'a'.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Only A to Z are folded, so other bytes must match exactly and no locale takes part.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool IsBlankText(std::string_view text) { return Trimmed(text).empty(); }

bool IsEntryText(std::string_view text) {
  const std::string_view trimmed = Trimmed(text);
  return !trimmed.empty() && trimmed.front() != ';';
}

TLineReading ReadingOfBytes(std::string_view bytes, bool marked) {
  if (!HasNonAsciiByte(bytes)) return TLineReading::Ascii;
  if (!IsWellFormedUtf8(bytes)) return TLineReading::CodePage;
  return marked ? TLineReading::Utf8 : TLineReading::Either;
}

}  // namespace

bool IsSectionHeader(std::string_view line, std::string* name) {
  size_t begin = 0;
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  if (begin == line.size() || line[begin] != '[') return false;
  // Text after the closing bracket is ignored: "[Files] x" names "Files", while "[a]b]" names
  // "a]b".
  const size_t close = line.rfind(']');
  if (close == std::string_view::npos || close <= begin) return false;
  if (name) *name = std::string(Trimmed(line.substr(begin + 1, close - begin - 1)));
  return true;
}

TListFileEncoding ListFileEncodingOf(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return TListFileEncoding::Utf16LittleEndian;
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return TListFileEncoding::Utf16BigEndian;
  if (bytes.substr(0, 3) == kUtf8Mark) return TListFileEncoding::Utf8WithMark;
  // Pure ASCII and empty files fall through to Ansi. One malformed byte anywhere does the same for
  // the whole file, which is why each line also carries its own reading.
  if (HasNonAsciiByte(bytes) && IsWellFormedUtf8(bytes)) return TListFileEncoding::Utf8;
  return TListFileEncoding::Ansi;
}

// FEncoding is computed from FBytes, so FBytes must stay declared before it in the class.
TListFileText::TListFileText(std::string bytes) : FBytes(std::move(bytes)), FEncoding(ListFileEncodingOf(FBytes)) {
  const std::string_view all(FBytes);
  if (IsUtf16()) {
    FTextBegin = 2;
    const bool little = FEncoding == TListFileEncoding::Utf16LittleEndian;
    const auto unitAt = [&](size_t at) -> char16_t {
      // The bytes 3D 00 in little endian and 00 3D in big endian both give the unit 003D, "=".
      const auto low = static_cast<unsigned char>(all[little ? at : at + 1]);
      const auto high = static_cast<unsigned char>(all[little ? at + 1 : at]);
      return static_cast<char16_t>(low | (high << 8));
    };
    // Rounds down to whole units: with 7 bytes, 2 + 5 / 2 * 2 = 6, so byte 6 is the tail.
    const size_t unitsEnd = FTextBegin + (all.size() - FTextBegin) / 2 * 2;
    // An odd last byte belongs to no line; it stays at the file's end, unread.
    FTailBegin = unitsEnd;
    size_t at = FTextBegin;
    while (at < unitsEnd) {
      TListFileLine line;
      line.Begin = at;
      std::u16string units;
      while (at < unitsEnd && unitAt(at) != u'\r' && unitAt(at) != u'\n') {
        // Zero can mean "none" because an offset after the mark is never 0; testing for it keeps
        // the first "=".
        if (unitAt(at) == u'=' && line.AfterEquals == 0) line.AfterEquals = at + 2;
        units += unitAt(at);
        at += 2;
      }
      line.TextEnd = at;
      if (at < unitsEnd) {
        // The bound keeps the look-ahead inside the whole units; a CR as the last unit ends its
        // line alone.
        const bool crlf = unitAt(at) == u'\r' && at + 2 < unitsEnd && unitAt(at + 2) == u'\n';
        at += crlf ? 4 : 2;
      }
      line.End = at;
      line.Text = Utf8OfUtf16(units);
      line.Reading = HasNonAsciiByte(line.Text) ? TLineReading::Utf8 : TLineReading::Ascii;
      FLines.push_back(std::move(line));
    }
    return;
  }
  const bool marked = FEncoding == TListFileEncoding::Utf8WithMark;
  FTextBegin = marked ? 3 : 0;
  FTailBegin = all.size();
  size_t at = FTextBegin;
  while (at < all.size()) {
    TListFileLine line;
    line.Begin = at;
    const size_t end = all.find_first_of("\r\n", at);
    line.TextEnd = end == std::string_view::npos ? all.size() : end;
    at = line.TextEnd;
    // compare clamps at the end of the bytes, so a final lone CR differs from CR LF and advances
    // by 1.
    if (at < all.size()) at += all.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    line.End = at;
    line.Text = std::string(all.substr(line.Begin, line.TextEnd - line.Begin));
    const size_t equals = line.Text.find('=');
    if (equals != std::string::npos) line.AfterEquals = line.Begin + equals + 1;
    line.Reading = ReadingOfBytes(line.Text, marked);
    FLines.push_back(std::move(line));
  }
}

bool TListFileText::IsUtf16() const {
  return FEncoding == TListFileEncoding::Utf16LittleEndian || FEncoding == TListFileEncoding::Utf16BigEndian;
}

// The choice matters only for files without a mark: in marked ones no line is given the reading
// Either.
TLineReading TListFileText::DefaultReadingOfEither() const {
  return FEncoding == TListFileEncoding::Utf8 ? TLineReading::Utf8 : TLineReading::CodePage;
}

std::string TListFileText::Encoded(std::string_view text) const {
  if (!IsUtf16()) return std::string(text);
  const bool little = FEncoding == TListFileEncoding::Utf16LittleEndian;
  std::string bytes;
  for (char16_t unit : Utf16OfUtf8(text)) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

std::string TListFileText::LineEnd() const {
  // The bytes are taken raw, so in a UTF-16 file they are already encoded; only the fallback has
  // to be converted.
  for (const TListFileLine& line : FLines)
    if (line.End > line.TextEnd) return FBytes.substr(line.TextEnd, line.End - line.TextEnd);
  return Encoded("\r\n");
}

size_t TListFileText::SectionHeader(std::string_view section) const {
  std::string name;
  for (size_t i = 0; i < FLines.size(); ++i)
    if (IsSectionHeader(FLines[i].Text, &name) && SameAsciiIgnoringCase(name, section)) return i;
  return FLines.size();
}

// Gives the index one past the section's last line, which is the count of lines when no header
// follows.
size_t TListFileText::NextHeader(size_t after) const {
  size_t next = after + 1;
  while (next < FLines.size() && !IsSectionHeader(FLines[next].Text)) ++next;
  return next;
}

std::vector<TListFileEntryLine> TListFileText::SectionEntries(std::string_view section) const {
  std::vector<TListFileEntryLine> entries;
  const size_t header = SectionHeader(section);
  if (header == FLines.size()) return entries;
  const size_t next = NextHeader(header);
  for (size_t i = header + 1; i < next; ++i) {
    const std::string_view text = Trimmed(FLines[i].Text);
    if (!IsEntryText(text)) continue;
    const size_t separator = text.find('=');
    if (separator == std::string_view::npos) {
      entries.push_back({i, std::string(text), std::string()});
    } else {
      // Blanks are trimmed before the quotes go, so blanks inside quotes survive: a = " b " gives
      // the value " b " with both blanks.
      entries.push_back({i, std::string(Trimmed(text.substr(0, separator))),
                         std::string(WithoutQuotes(Trimmed(text.substr(separator + 1))))});
    }
  }
  return entries;
}

std::string TListFileText::WithSectionRows(std::string_view section, const std::vector<TSectionRow>& rows) const {
  const std::string lineEnd = LineEnd();
  const size_t header = SectionHeader(section);
  const auto bytesOfLine = [&](size_t i) {
    return std::string_view(FBytes).substr(FLines[i].Begin, FLines[i].End - FLines[i].Begin);
  };
  std::string out;
  // Whether `out` ends inside a line (the file's last line had no line end): anything after it
  // starts a line of its own.
  bool midLine = false;
  const auto emit = [&](std::string_view bytes, bool ended) {
    // The missing line end is added only once something follows, so a last line without one keeps
    // its form while it stays last.
    if (midLine) out += lineEnd;
    out += bytes;
    midLine = !ended;
  };
  const auto emitLine = [&](size_t i) { emit(bytesOfLine(i), FLines[i].End > FLines[i].TextEnd); };
  const auto emitNew = [&](std::string_view text) { emit(Encoded(text) + lineEnd, true); };

  const std::string_view tail = std::string_view(FBytes).substr(FTailBegin);
  if (header == FLines.size()) {
    if (rows.empty()) return FBytes;
    out = FBytes.substr(0, FTailBegin);
    // The text was copied without emit, so the state emit relies on is set here by hand.
    midLine = !FLines.empty() && FLines.back().End == FLines.back().TextEnd;
    emitNew("[" + std::string(section) + "]");
    for (const TSectionRow& row : rows)
      if (row.Kind == TSectionRow::New) emitNew(row.Text);
    return out + std::string(tail);
  }
  const size_t next = NextHeader(header);
  const std::string_view before = std::string_view(FBytes).substr(0, FLines[header].Begin);
  // Stops at FTailBegin because the tail is appended separately; running to the end of FBytes
  // would write an odd last byte twice.
  const std::string_view after =
      next < FLines.size() ? std::string_view(FBytes).substr(FLines[next].Begin, FTailBegin - FLines[next].Begin)
                           : std::string_view();
  if (rows.empty()) return std::string(before) + std::string(after) + std::string(tail);

  // A header that is not the first line follows a line that has its end, so midLine is rightly
  // still false.
  out = before;
  emitLine(header);
  // The last line of the section that is not blank: new rows at the end go after it.
  size_t lastFilled = header;
  for (size_t i = header + 1; i < next; ++i)
    if (!IsBlankText(FLines[i].Text)) lastFilled = i;
  // A row whose line stays where it is, or a new line.
  const auto emitRow = [&](const TSectionRow& row) {
    if (row.Kind == TSectionRow::New) return emitNew(row.Text);
    if (row.Line >= FLines.size()) return;  // no line of this file
    if (row.Kind == TSectionRow::Kept) return emitLine(row.Line);
    const TListFileLine& line = FLines[row.Line];
    const std::string_view bytes(FBytes);
    // The head runs through the "=", so "a = 1" given the value 2 becomes "a =2"; a line without
    // "=" gets one.
    const std::string head = line.AfterEquals
                                 ? std::string(bytes.substr(line.Begin, line.AfterEquals - line.Begin))
                                 : std::string(bytes.substr(line.Begin, line.TextEnd - line.Begin)) + Encoded("=");
    emit(head + Encoded(row.Text) + std::string(bytes.substr(line.TextEnd, line.End - line.TextEnd)),
         line.End > line.TextEnd);
  };
  // The first line of the section neither written nor dropped yet; it only moves forward, so no
  // line is passed twice.
  size_t cursor = header + 1;
  std::vector<const TSectionRow*> waiting;  // rows written before the next one kept in place
  // Entry lines passed over here are left out of the result, which is how removed rows disappear.
  const auto emitOtherLinesUpTo = [&](size_t end) {
    for (; cursor < end; ++cursor)
      if (!IsEntryText(FLines[cursor].Text)) emitLine(cursor);
  };
  const auto emitWaiting = [&] {
    for (const TSectionRow* row : waiting) emitRow(*row);
    waiting.clear();
  };
  for (const TSectionRow& row : rows) {
    // A line out of file order moves to the row's place.
    if (row.Kind == TSectionRow::New || row.Line < cursor || row.Line >= next) {
      waiting.push_back(&row);
      continue;
    }
    // The order puts new rows below the comments above the kept row. With the header at 0, ";c" at
    // 1, "a=0" at 2 and "b=0" at 3, the rows New "x=1" and Kept 3 give ";c", "x=1", "b=0"; "a=0"
    // is dropped and cursor becomes 4.
    emitOtherLinesUpTo(row.Line);
    emitWaiting();
    emitRow(row);
    cursor = row.Line + 1;
  }
  // Does nothing when cursor is already past lastFilled. The lines left for the final loop are
  // blank, so it copies them without a test.
  emitOtherLinesUpTo(lastFilled + 1);
  emitWaiting();
  for (; cursor < next; ++cursor) emitLine(cursor);
  // The test matters: emitting empty bytes after an unfinished line would still add a line end.
  if (!after.empty()) emit(after, true);
  return out + std::string(tail);
}

// Line ends are copied as raw bytes, which suits only files with one-byte units. The argument
// either should be CodePage or Utf8; any value but CodePage copies the text unchanged.
std::string TListFileText::InUtf8WithMark(TLineReading either,
                                          const std::function<std::string(std::string_view)>& utf8OfCodePage) const {
  std::string out = kUtf8Mark;
  for (const TListFileLine& line : FLines) {
    const TLineReading reading = line.Reading == TLineReading::Either ? either : line.Reading;
    out += reading == TLineReading::CodePage ? utf8OfCodePage(line.Text) : line.Text;
    out += FBytes.substr(line.TextEnd, line.End - line.TextEnd);
  }
  return out;
}
