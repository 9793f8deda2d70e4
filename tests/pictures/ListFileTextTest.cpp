// The list file's bytes: its encodings, its lines and their ends, the entries of its section,
// and the section written with other rows, every line that stays keeping its bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf8Text.h"
#include "pictures/ListFileText.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Rows = std::vector<TSectionRow>;

// The line is a zero-based index into Lines() of the whole text, so headers, comments and the
// lines of other sections count too.
TSectionRow Kept(size_t line) { return {TSectionRow::Kept, line, ""}; }
// The string is the value alone; the name, with its spelling and the blanks around it, is taken
// from the line of that index.
TSectionRow NewValue(size_t line, std::string value) { return {TSectionRow::NewValue, line, std::move(value)}; }
// The string is the whole row, "name=value", without a line end, which the writer adds. The 0 is
// only a filler, as a new row has no line to refer to.
TSectionRow New(std::string text) { return {TSectionRow::New, 0, std::move(text)}; }

// Gives the bytes of a UTF-16 file with its mark in front. It goes unit by unit, so a surrogate
// pair passes as two units: U+041A becomes 1A 04 in little-endian order and 04 1A in big-endian
// order.
std::string Utf16(const std::u16string& text, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

TEST(ListFileText, EncodingOfTheBytes) {
  using E = TListFileEncoding;
  const struct {
    const char* what;
    // A std::string and not a const char*, since UTF-16 bytes hold zeros; those cases pass the
    // length 4, or the text would stop at the first zero.
    std::string bytes;
    E expected;
  } cases[] = {
      {"no bytes", "", E::Ansi},
      {"ASCII only", "[Files]\r\nC:\\a.jpg=0\r\n", E::Ansi},
      {"the code page (\"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0\" in 1251)", "[Files]\r\nC:\\\xA8\xEB\xEA\xE0.bmp=1\r\n",
       E::Ansi},
      {"UTF-8 without its mark", "[Files]\r\nC:\\\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0.bmp=1\r\n", E::Utf8},
      {"the UTF-8 mark, ASCII after it", "\xEF\xBB\xBF[Files]\r\n", E::Utf8WithMark},
      {"the UTF-8 mark, bytes after it that are no UTF-8", "\xEF\xBB\xBF\xA8", E::Utf8WithMark},
      {"UTF-16 little-endian", std::string("\xFF\xFE[\0", 4), E::Utf16LittleEndian},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0[", 4), E::Utf16BigEndian},
      {"a four-byte sequence", "a\xF0\x9F\x98\x80", E::Utf8},
      {"a sequence cut at the end", "a\xD0", E::Ansi},
      {"an overlong form", "\xC0\xAF", E::Ansi},
      {"an overlong three-byte form", "\xE0\x80\xAF", E::Ansi},
      {"a surrogate", "\xED\xA0\x80", E::Ansi},
      {"above U+10FFFF", "\xF4\x90\x80\x80", E::Ansi},
      {"a stray continuation byte", "\xD0\x81\x81", E::Ansi},
  };
  // A mark decides by itself, even when the bytes after it are no UTF-8. Without a mark, one
  // malformed sequence anywhere makes the whole file Ansi, and so does plain ASCII: Utf8 needs at
  // least one well-formed sequence above ASCII.
  for (const auto& c : cases) EXPECT_EQ(c.expected, ListFileEncodingOf(c.bytes)) << c.what;
}

// Each line as (text, line end).
std::vector<std::pair<std::string, std::string>> LinesOf(const std::string& bytes) {
  const TListFileText text(bytes);
  std::vector<std::pair<std::string, std::string>> lines;
  // TextEnd and End are offsets into the original bytes, and what lies between them is the line
  // end. In "a\r\nb\r\n" the first line has TextEnd 1 and End 3, which gives "\r\n"; a last line
  // without an end has both equal and gives "".
  for (const TListFileLine& line : text.Lines())
    lines.emplace_back(line.Text, bytes.substr(line.TextEnd, line.End - line.TextEnd));
  return lines;
}

TEST(ListFileText, LinesEndAtCrLfAtLfOrAtACrAlone) {
  using L = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* what;
    std::string bytes;
    L expected;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {{"a", "\r\n"}, {"b", "\r\n"}}},
      {"LF", "a\nb\n", {{"a", "\n"}, {"b", "\n"}}},
      {"CR", "a\rb\r", {{"a", "\r"}, {"b", "\r"}}},
      {"mixed, the last without an end", "a\rb\r\nc\nd", {{"a", "\r"}, {"b", "\r\n"}, {"c", "\n"}, {"d", ""}}},
      {"CR CR LF is an empty line between", "a\r\r\nb", {{"a", "\r"}, {"", "\r\n"}, {"b", ""}}},
      {"LF CR is two ends", "a\n\rb", {{"a", "\n"}, {"", "\r"}, {"b", ""}}},
      {"the mark is no part of the first line", "\xEF\xBB\xBF[Files]\r", {{"[Files]", "\r"}}},
      {"nothing", "", {}},
      {"the mark alone", "\xEF\xBB\xBF", {}},
  };
  // A CR joins only an LF that follows it directly. In "a\r\r\nb" the first CR ends "a" alone, and
  // the second forms a pair with the LF that ends an empty line. An end at the very end of the
  // file opens no further line, so "a\nb\n" has two lines, not three.
  for (const auto& c : cases) EXPECT_EQ(c.expected, LinesOf(c.bytes)) << c.what;
}

TEST(ListFileText, Utf16LinesReadAsUtf8InEitherByteOrder) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    // The text mixes all three line ends, a character that takes two bytes in UTF-8 and one that
    // takes a surrogate pair in UTF-16 and four bytes in UTF-8.
    const std::string bytes = Utf16(u"[Files]\rC:\\\u03A9.jpg=1\r\nC:\\\U0001F600.bmp=0\nx", bigEndian);
    const TListFileText text(bytes);
    ASSERT_EQ(4u, text.Lines().size());
    EXPECT_EQ("[Files]", text.Lines()[0].Text);
    EXPECT_EQ("C:\\\xCE\xA9.jpg=1", text.Lines()[1].Text);
    EXPECT_EQ("C:\\\xF0\x9F\x98\x80.bmp=0", text.Lines()[2].Text);
    EXPECT_EQ("x", text.Lines()[3].Text);
    EXPECT_EQ(TLineReading::Utf8, text.Lines()[1].Reading);
    EXPECT_EQ(TLineReading::Ascii, text.Lines()[0].Reading);
    // Text is converted to UTF-8, but the offsets still count the file's own bytes: the first line
    // begins at 2, after the mark, and the last ends at the size of the file.
    EXPECT_EQ(2u, text.Lines()[0].Begin);
    EXPECT_EQ(bytes.size(), text.Lines()[3].End);
  }
  // An odd last byte belongs to no line and stays at the end, whatever is written before it.
  const std::string oddBytes(
      "\xFF\xFE[\0F\0]\0\n\0a\0=\0"
      "1\0\x07",
      17);
  // The 17 bytes are the mark (2), "[F]" with its LF (8), "a=1" (6) and one odd byte. The literal
  // is split before the digit because "\01" would be read as a single octal escape.
  const TListFileText odd(oddBytes);
  ASSERT_EQ(2u, odd.Lines().size());
  EXPECT_EQ("a=1", odd.Lines()[1].Text);
  EXPECT_EQ(16u, odd.Lines()[1].End);
  // With its only row kept the text comes back byte for byte; the last row gets no line end, as
  // nothing follows it.
  EXPECT_EQ(oddBytes, odd.WithSectionRows("F", {Kept(1)}));
  // Now a row follows "a=1", so that line gets its missing LF. 2 + 8 + 8 + 8 bytes and the odd one
  // make 27.
  EXPECT_EQ(std::string("\xFF\xFE[\0F\0]\0\n\0a\0=\0"
                        "1\0\n\0b\0=\0"
                        "2\0\n\0\x07",
                        27),
            odd.WithSectionRows("F", {Kept(1), New("b=2")}));
}

TEST(ListFileText, EachLineReadsAsItsBytesAllow) {
  using R = TLineReading;
  const std::string fir = "C:\\\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0.bmp=1";  // UTF-8
  // E9 would open a three-byte sequence, but a "." follows it, so this line can be read only in
  // the code page.
  const std::string cafe = "C:\\caf\xE9.bmp=1";                          // no UTF-8
  const struct {
    const char* what;
    std::string bytes;
    std::vector<R> expected;
    // The reading for lines that are Either, taken from the file as a whole: one line that is no
    // UTF-8 turns it from Utf8 to CodePage.
    R either;
  } cases[] = {
      {"UTF-8 without its mark", "[Files]\n" + fir, {R::Ascii, R::Either}, R::Utf8},
      {"UTF-8 with a line of the code page",
       "[Files]\n" + fir + "\n" + cafe,
       {R::Ascii, R::Either, R::CodePage},
       R::CodePage},
      {"the mark", "\xEF\xBB\xBF[Files]\n" + fir + "\n" + cafe, {R::Ascii, R::Utf8, R::CodePage}, R::CodePage},
      {"the code page", "[Files]\n" + cafe, {R::Ascii, R::CodePage}, R::CodePage},
  };
  for (const auto& c : cases) {
    const TListFileText text(c.bytes);
    std::vector<R> readings;
    for (const TListFileLine& line : text.Lines()) readings.push_back(line.Reading);
    // Without a mark, a line of well-formed UTF-8 above ASCII is Either, because its bytes could
    // be code page text as well. With the mark the same line is Utf8, while a malformed line is
    // CodePage even there.
    EXPECT_EQ(c.expected, readings) << c.what;
    EXPECT_EQ(c.either, text.DefaultReadingOfEither()) << c.what;
  }
}

Pairs SectionOf(const std::string& bytes) {
  Pairs result;
  for (const auto& entry : TListFileText(bytes).SectionEntries("Files")) result.emplace_back(entry.Name, entry.Value);
  return result;
}

TEST(ListFileText, SectionEntries) {
  const struct {
    const char* what;
    std::string text;
    Pairs expected;
  } cases[] = {
      {"the lines of the section",
       "[Other]\r\nb=2\r\n[Files]\r\nC:\\a.jpg=1\r\nC:\\b.jpg=0\r\n[Next]\r\nc=3\r\n",
       {{"C:\\a.jpg", "1"}, {"C:\\b.jpg", "0"}}},
      {"blanks, quotes and a line without a value",
       "  [ files ]  \n C:\\a b.jpg \t= \"1\" \nC:\\c.jpg\n",
       {{"C:\\a b.jpg", "1"}, {"C:\\c.jpg", ""}}},
      {"blank lines and comments are no entries",
       "[Files]\r\n\r\n  ; note\r\nC:\\a.jpg=1\r\n   \r\n",
       {{"C:\\a.jpg", "1"}}},
      {"a line with \"[\" and no \"]\" stays in the section",
       "[Files]\r\nC:\\a.bmp=1\r\n[broken\r\nC:\\c.bmp=0\r\n",
       {{"C:\\a.bmp", "1"}, {"[broken", ""}, {"C:\\c.bmp", "0"}}},
      {"only the first section of the name", "[Files]\r\nA=1\r\n[FILES]\r\nB=2\r\n", {{"A", "1"}}},
      {"no section", "A=1\r\n[Other]\r\nB=2", {}},
      {"a name ends at its first equals sign", "[Files]\nC:\\a=b.jpg=0", {{"C:\\a", "b.jpg=0"}}},
      {"UTF-8 bytes pass as they are", "[Files]\nC:\\\xCE\xA9mega.jpg=0\n", {{"C:\\\xCE\xA9mega.jpg", "0"}}},
      {"lines ended by CR alone",
       "[Files]\rC:\\pics\\a.bmp=0\rC:\\pics\\b.bmp=1\r",
       {{"C:\\pics\\a.bmp", "0"}, {"C:\\pics\\b.bmp", "1"}}},
      {"UTF-16", Utf16(u"[Files]\r\nC:\\\u03A9.jpg = 2\r\n"), {{"C:\\\xCE\xA9.jpg", "2"}}},
  };
  // The header matches whatever its case and the blanks inside or around the brackets. Names and
  // values lose their outer blanks, and a value its quotes. A line without "=" comes out with an
  // empty value, which TListFileEntries then drops, so it is not filtered here.
  for (const auto& c : cases) EXPECT_EQ(c.expected, SectionOf(c.text)) << c.what;
}

// The section written with new rows only: the lines of its old entries go.
TEST(ListFileText, SectionWrittenWithNewRows) {
  const Rows two = {New("C:\\a.jpg=0"), New("C:\\b.jpg=1")};
  // CR LF is the line end where the file has none of its own to follow, as with an empty file.
  const std::string twoText = "[Files]\r\nC:\\a.jpg=0\r\nC:\\b.jpg=1\r\n";
  const struct {
    const char* what;
    std::string text;
    // No rows means that the section goes entirely, with its header, comments and empty lines; it
    // does not leave an empty section behind.
    Rows rows;
    std::string expected;
  } cases[] = {
      {"no file", "", two, twoText},
      {"no file, no rows", "", {}, ""},
      {"the section alone", "[Files]\r\nC:\\x.jpg=2\r\n", two, twoText},
      {"the section alone, no rows", "[Files]\r\nC:\\x.jpg=2\r\n", {}, ""},
      {"after another section", "[Other]\r\nX=1\r\n", two, "[Other]\r\nX=1\r\n" + twoText},
      {"after a last line without its end", "[Other]\r\nX=1", two, "[Other]\r\nX=1\r\n" + twoText},
      {"no section, no rows: nothing changes", "[Other]\r\nX=1", {}, "[Other]\r\nX=1"},
      {"in place before another section", "[Files]\r\nC:\\x.jpg=2\r\n[Other]\r\n  X = 1 \r\n", two,
       twoText + "[Other]\r\n  X = 1 \r\n"},
      {"the empty lines before the next section stay", "[Files]\r\nC:\\x.jpg=2\r\n\r\n[Other]\r\nX=1\r\n", two,
       twoText + "\r\n[Other]\r\nX=1\r\n"},
      {"removed before another section with its empty lines",
       "; list\r\n[Files]\r\nC:\\x.jpg=2\r\n\r\n[Other]\r\nX=1\r\n",
       {},
       "; list\r\n[Other]\r\nX=1\r\n"},
      {"removed at the end with its comments",
       "[Other]\r\nX=1\r\n[Files]\r\n; mine\r\nC:\\x.jpg=2\r\n\r\n",
       {},
       "[Other]\r\nX=1\r\n"},
      {"at the end after other sections, its empty lines after it staying",
       "[Other]\r\nX=1\r\n[Files]\r\nC:\\x.jpg=2\r\n\r\n", two, "[Other]\r\nX=1\r\n" + twoText + "\r\n"},
      {"only the first of two sections", "[Files]\r\nA=1\r\n[files]\r\nB=2\r\n", two, twoText + "[files]\r\nB=2\r\n"},
      {"the header as it was", "  [ files ]  \r\nA=1\r\n", two, "  [ files ]  \r\nC:\\a.jpg=0\r\nC:\\b.jpg=1\r\n"},
      {"a section whose name only starts alike is another", "[Files2]\r\nA=1\r\n", two,
       "[Files2]\r\nA=1\r\n" + twoText},
      {"the file's line ends, LF", "[Other]\nX=1\n[Files]\nA=1\n", two,
       "[Other]\nX=1\n[Files]\nC:\\a.jpg=0\nC:\\b.jpg=1\n"},
      {"the file's line ends, CR, added at the end", "[Other]\rX=1\r", two,
       "[Other]\rX=1\r[Files]\rC:\\a.jpg=0\rC:\\b.jpg=1\r"},
      {"a line with \"[\" and no \"]\" is an entry of the section", "[Files]\r\nA=1\r\n[broken\r\nC:\\c.bmp=0\r\n", two,
       twoText},
      {"a header without its \"]\" starts no section", "[Files\r\nA=1\r\n", two, "[Files\r\nA=1\r\n" + twoText},
      {"comments and blank lines stay, the new rows after them",
       "[Files]\r\n; mine\r\nA=1\r\n\r\n; end\r\n\r\n[Other]\r\n", two,
       "[Files]\r\n; mine\r\n\r\n; end\r\nC:\\a.jpg=0\r\nC:\\b.jpg=1\r\n\r\n[Other]\r\n"},
      {"the section's last line without its end", "[Files]\r\nA=1", two, twoText},
      {"the header the last line, without its end", "[Other]\nX=1\n[Files]", two,
       "[Other]\nX=1\n[Files]\nC:\\a.jpg=0\nC:\\b.jpg=1\n"},
  };
  // New rows go after the last comment or entry but before the empty lines that close the section.
  // In the case with "; mine" and "; end", A=1 goes, the empty line between the comments stays,
  // the rows follow "; end", and the last empty line still parts them from [Other]. Where the
  // section is missing it is added at the end, after giving the last line an end if it had none.
  for (const auto& c : cases) EXPECT_EQ(c.expected, TListFileText(c.text).WithSectionRows("Files", c.rows)) << c.what;
}

TEST(ListFileText, LinesKeptKeepTheirBytesAndAChangedValueKeepsTheNameAsItWas) {
  const std::string text =
      "[Other]\rnote=x\r"         // lines 0, 1
      "[Files]\r"                 // 2
      "C:\\a.jpg = 01\r\n"        // 3
      "; mine\n"                  // 4
      "C:\\caf\xE9.jpg=1\r"       // 5
      "C:\\\xD0\x81.jpg=\"2\"\r"  // 6
      "C:\\none.jpg\r"            // 7
      "\r"                        // 8
      "[Last]\ry=1";              // 9, 10
  const struct {
    const char* what;
    Rows rows;
    std::string expected;
  } cases[] = {
      {"every row kept",
       {Kept(3), Kept(5), Kept(6)},
       "[Other]\rnote=x\r[Files]\rC:\\a.jpg = 01\r\n; mine\nC:\\caf\xE9.jpg=1\rC:\\\xD0\x81.jpg=\"2\"\r\r[Last]\ry=1"},
      {"one deleted",
       {Kept(3), Kept(6)},
       "[Other]\rnote=x\r[Files]\rC:\\a.jpg = 01\r\n; mine\nC:\\\xD0\x81.jpg=\"2\"\r\r[Last]\ry=1"},
      {"values changed, a row added",
       {NewValue(3, "0"), Kept(5), NewValue(6, "1"), New("C:\\new.jpg=2")},
       "[Other]\rnote=x\r[Files]\rC:\\a.jpg =0\r\n; mine\nC:\\caf\xE9.jpg=1\rC:\\\xD0\x81.jpg=1\rC:\\new.jpg=2\r\r"
       "[Last]\ry=1"},
      {"a value given to a line without one",
       {NewValue(7, "1")},
       "[Other]\rnote=x\r[Files]\r; mine\nC:\\none.jpg=1\r\r[Last]\ry=1"},
      {"a row added between kept ones goes before the next, after its comments",
       {Kept(3), New("C:\\n.jpg=0"), Kept(5)},
       "[Other]\rnote=x\r[Files]\rC:\\a.jpg = 01\r\n; mine\nC:\\n.jpg=0\rC:\\caf\xE9.jpg=1\r\r[Last]\ry=1"},
      {"rows out of file order move to their places",
       {Kept(5), Kept(3)},
       "[Other]\rnote=x\r[Files]\r; mine\nC:\\caf\xE9.jpg=1\rC:\\a.jpg = 01\r\n\r[Last]\ry=1"},
      {"every row deleted", {}, "[Other]\rnote=x\r[Last]\ry=1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, TListFileText(text).WithSectionRows("Files", c.rows)) << c.what;
}

TEST(ListFileText, Utf16IsWrittenInItsByteOrderWithItsMarkAndLineEnds) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    const std::string before =
        Utf16(u"[Other]\nName = \u041A\n[Files]\nC:\\a.jpg = 1\nC:\\b.jpg=2\nC:\\c.jpg=0", bigEndian);
    const TListFileText text(before);
    // The last line has no end and must not gain one when nothing is written after it.
    EXPECT_EQ(before, text.WithSectionRows("Files", {Kept(3), Kept(4), Kept(5)}));
    EXPECT_EQ(Utf16(u"[Other]\nName = \u041A\n[Files]\nC:\\a.jpg =0\nC:\\c.jpg=0\nC:\\\u03A9.jpg=1\n", bigEndian),
              text.WithSectionRows("Files", {NewValue(3, "0"), Kept(5), New("C:\\\xCE\xA9.jpg=1")}));
    EXPECT_EQ(Utf16(u"[Other]\nName = \u041A\n", bigEndian), text.WithSectionRows("Files", {}));
    // A file of nothing but the mark still fixes the encoding, so the new section is UTF-16 too,
    // and the four-byte sequence becomes a surrogate pair.
    EXPECT_EQ(Utf16(u"[Files]\r\nC:\\\U0001F600.jpg=2\r\n", bigEndian),
              TListFileText(Utf16(u"", bigEndian)).WithSectionRows("Files", {New("C:\\\xF0\x9F\x98\x80.jpg=2")}));
  }
}

TEST(ListFileText, TheMarkStaysInFront) {
  // A std::string, so that + joins it to the literals in the cases.
  const std::string mark = kUtf8Mark;
  const Rows one = {New("C:\\\xCE\xA9.jpg=0")};
  const struct {
    const char* what;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"the header right after the mark", mark + "[Files]\r\nC:\\x.jpg=1\r\n[Other]\r\nb=2\r\n",
       mark + "[Files]\r\nC:\\\xCE\xA9.jpg=0\r\n[Other]\r\nb=2\r\n"},
      {"another section after the mark", mark + "[Other]\r\nb=2\r\n[Files]\r\nC:\\x.jpg=1\r\n",
       mark + "[Other]\r\nb=2\r\n[Files]\r\nC:\\\xCE\xA9.jpg=0\r\n"},
      {"the mark alone", mark, mark + "[Files]\r\nC:\\\xCE\xA9.jpg=0\r\n"},
      {"UTF-8 without the mark", "[Files]\r\nC:\\\xCE\xB1.jpg=1\r\n", "[Files]\r\nC:\\\xCE\xA9.jpg=0\r\n"},
  };
  // The mark must come out once and first, even when the section right after it is rewritten; a
  // file without a mark does not gain one here, though the new row is above ASCII.
  for (const auto& c : cases) EXPECT_EQ(c.expected, TListFileText(c.bytes).WithSectionRows("Files", one)) << c.what;
}

TEST(ListFileText, InUtf8WithMarkConvertsEachLineAsItReads) {
  // A stand-in for the code page: each byte above ASCII becomes "<hex>".
  const auto utf8OfCodePage = [](std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
      // Without the cast a signed char above ASCII would be negative, pass this test and be copied
      // unchanged.
      if (static_cast<unsigned char>(c) < 0x80) {
        text += c;
      } else {
        char hex[8];
        // The cast keeps a negative char from being widened to eight hex digits; as it is, "<E9>"
        // and its closing zero fit in the buffer.
        std::snprintf(hex, sizeof(hex), "<%02X>", static_cast<unsigned char>(c));
        text += hex;
      }
    }
    return text;
  };
  // C5 B8 is well-formed UTF-8, so its line is Either; the line with E9 can only be code page
  // text.
  const std::string text = "[Files]\rC:\\\xC5\xB8.jpg=0\nC:\\caf\xE9.jpg=1\r\nX";
  // The first argument settles the Either lines. Here C5 B8 goes through the converter as two
  // characters; in the next check it passes unchanged, while E9 is converted both times. Line ends
  // stay mixed as they were.
  EXPECT_EQ("\xEF\xBB\xBF[Files]\rC:\\<C5><B8>.jpg=0\nC:\\caf<E9>.jpg=1\r\nX",
            TListFileText(text).InUtf8WithMark(TLineReading::CodePage, utf8OfCodePage));
  EXPECT_EQ("\xEF\xBB\xBF[Files]\rC:\\\xC5\xB8.jpg=0\nC:\\caf<E9>.jpg=1\r\nX",
            TListFileText(text).InUtf8WithMark(TLineReading::Utf8, utf8OfCodePage));
}

TEST(Utf8Text, Utf16AndBack) {
  // Characters of one, two, two, three and four UTF-8 bytes: twelve bytes against six units, the
  // last two being a surrogate pair.
  const std::u16string units = u"a\u00E9\u041A\u20AC\U0001F600";
  const std::string utf8 = "a\xC3\xA9\xD0\x9A\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(utf8, Utf8OfUtf16(units));
  EXPECT_EQ(units, Utf16OfUtf8(utf8));
  // A surrogate without its partner becomes U+FFFD, and the "a" after it is not swallowed. The
  // literal is split because "a" is a hex digit and would extend the escape before it.
  EXPECT_EQ(
      "\xEF\xBF\xBD"
      "a",
      Utf8OfUtf16(std::u16string(1, static_cast<char16_t>(0xD800)) + u"a"));
  // E9 promises two more bytes, but "a" is no continuation byte: one U+FFFD stands for the broken
  // start, and "a" is read afresh.
  EXPECT_EQ(u"\uFFFDa", Utf16OfUtf8("\xE9"
                                    "a"));
}

}  // namespace
