#pragma once
// The bytes of the list file "korvex.ini" without Windows: its lines, each with its own bytes
// and line end, the entries of a section, and the bytes of the file with that section holding
// other rows, in which every line that stays is written back byte for byte.
//
// The file is in the ANSI code page, in UTF-8 with or without its mark, or in UTF-16 in either
// byte order with its mark. A line ends at CR LF, at LF or at a CR alone, in reading and in
// saving alike; new lines take the line end of the file's first line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The encoding of the file as a whole. A file that starts with a UTF-16 mark is UTF-16; one that
// starts with the UTF-8 mark is UTF-8 with it; one whose bytes are all well-formed UTF-8 and
// hold at least one multi-byte sequence is UTF-8; every other file is in the ANSI code page.
enum class TListFileEncoding { Ansi, Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

TListFileEncoding ListFileEncodingOf(std::string_view bytes);

// How the text of one line reads. A line of a file without a mark whose bytes are well-formed
// UTF-8 beyond ASCII reads either way (Either): the caller chooses, one choice for the file.
// Bytes that are no UTF-8 are in the code page, in any file: a program of the code page may have
// added the line to a UTF-8 file.
enum class TLineReading { Ascii, CodePage, Utf8, Either };

struct TListFileLine {
  size_t Begin = 0;    // its first byte in the file
  size_t TextEnd = 0;  // where its line end begins
  size_t End = 0;      // the byte after its line end
  // The byte after its first "=", or 0 when it holds none.
  size_t AfterEquals = 0;
  // The line without its line end: the file's bytes, or for a UTF-16 file the text in UTF-8.
  std::string Text;
  TLineReading Reading = TLineReading::Ascii;
};

// An entry of a section: a line that is neither blank nor a comment (";"). The name ends at the
// line's first "=" (a line without one has an empty value); blanks around the name and the value
// are not part of them, and a value in matching quotes loses its quotes.
struct TListFileEntryLine {
  size_t Line = 0;
  std::string Name;
  std::string Value;
};

// A row of the section as the save writes it: a line of the file kept as it is, the same line
// with another value after its first "=", or a new line ("name=value", in the file's 8-bit
// encoding, or in UTF-8 for a UTF-16 file).
struct TSectionRow {
  enum TKind { Kept, NewValue, New };
  TKind Kind = New;
  size_t Line = 0;   // for Kept and NewValue
  std::string Text;  // the value (NewValue) or the whole line (New), without its line end
};

// Whether the line (without its line end) starts a section: after blanks, a "[" with a "]"
// after it; the name is what lies between the "[" and the last "]", without blanks around it.
// A line such as "[broken" starts nothing: it is a line of the section it stands in.
bool IsSectionHeader(std::string_view line, std::string* name = nullptr);

class TListFileText {
public:
  explicit TListFileText(std::string bytes);

  const std::string& Bytes() const { return FBytes; }
  TListFileEncoding Encoding() const { return FEncoding; }
  const std::vector<TListFileLine>& Lines() const { return FLines; }
  // Without anything else to choose by, a line that reads either way reads as UTF-8 in a file
  // that is UTF-8 as a whole, and in the code page in any other.
  TLineReading DefaultReadingOfEither() const;

  // The entries of the first section named `section` (matched without regard to case), in file
  // order.
  std::vector<TListFileEntryLine> SectionEntries(std::string_view section) const;

  // The file's bytes with the first section named `section` holding `rows` in their order.
  // Every byte before and after the section stays; in it the header, the blank lines and the
  // comments stay, rows kept keep their bytes, and the lines of entries not among the rows go.
  // A new row goes before the next kept row (after the comments above it), or after the last
  // line of the section that is not blank. Kept rows must come in file order; one that does
  // not is written as a new line. With no rows the section goes, header, comments and all, and
  // the blank lines after it. A file without the section gets it at its end.
  std::string WithSectionRows(std::string_view section, const std::vector<TSectionRow>& rows) const;

  // For a file without a mark: the same lines in UTF-8 after the mark, each line converted as it
  // reads (`either` for those that read either way, `utf8OfCodePage` for the code page).
  std::string InUtf8WithMark(TLineReading either,
                             const std::function<std::string(std::string_view)>& utf8OfCodePage) const;

private:
  bool IsUtf16() const;
  // Text (ASCII or UTF-8) in the file's encoding.
  std::string Encoded(std::string_view text) const;
  std::string LineEnd() const;
  // The index of the first header of the section, or the count of lines.
  size_t SectionHeader(std::string_view section) const;
  size_t NextHeader(size_t after) const;

  std::string FBytes;
  TListFileEncoding FEncoding;
  size_t FTextBegin = 0;  // after the mark
  size_t FTailBegin = 0;  // an odd last byte of a UTF-16 file, which no line holds
  std::vector<TListFileLine> FLines;
};
