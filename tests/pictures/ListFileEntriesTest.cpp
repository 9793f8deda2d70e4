// Collecting the entries of the list file's section, and writing the section anew.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pictures/ListFileEntries.h"

namespace {

// Windows keys names as the file system compares them; ASCII case folding is enough here.
std::string AsciiLowerKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Collect(const Pairs& taken) {
  TListFileEntries entries(AsciiLowerKey);
  for (const auto& [name, value] : taken) entries.Take(name, value);
  Pairs result;
  for (const auto& entry : entries.Entries()) result.emplace_back(entry.Name, entry.Value);
  return result;
}

TEST(ListFileEntries, Rules) {
  const struct {
    const char* what;
    Pairs taken;
    Pairs expected;
  } cases[] = {
      {"file order kept",
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"C:\\c.jpg", "2"}},
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"C:\\c.jpg", "2"}}},
      {"case-only twins make one entry at the first place with the first value",
       {{"C:\\A.jpg", "0"}, {"C:\\b.jpg", "1"}, {"c:\\a.JPG", "2"}},
       {{"C:\\A.jpg", "0"}, {"C:\\b.jpg", "1"}}},
      {"an empty value gives no entry", {{"C:\\a.jpg", ""}, {"C:\\b.jpg", "1"}}, {{"C:\\b.jpg", "1"}}},
      {"a later empty twin changes nothing",
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"c:\\A.JPG", ""}},
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}}},
      {"a later twin of an empty first line gives no entry",
       {{"C:\\a.jpg", ""}, {"C:\\b.jpg", "1"}, {"C:\\A.jpg", "2"}},
       {{"C:\\b.jpg", "1"}}},
      {"an empty name is skipped and the rest follows",
       {{"C:\\a.jpg", "0"}, {"", "1"}, {"C:\\b.jpg", "1"}, {"", ""}, {"C:\\c.jpg", "2"}},
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"C:\\c.jpg", "2"}}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Collect(c.taken)) << c.what;
}

TEST(ListFileEntries, ManyNamesAreCollectedInOrderWithTheirTwinsMerged) {
  TListFileEntries entries(AsciiLowerKey);
  const int count = 20000;
  for (int i = 0; i < count; ++i) entries.Take("C:\\P\\picture " + std::to_string(i) + ".jpg", "1");
  for (int i = 0; i < count; ++i) entries.Take("C:\\p\\PICTURE " + std::to_string(i) + ".JPG", "2");
  ASSERT_EQ(static_cast<size_t>(count), entries.Entries().size());
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ("C:\\P\\picture " + std::to_string(i) + ".jpg", entries.Entries()[static_cast<size_t>(i)].Name);
    EXPECT_EQ("1", entries.Entries()[static_cast<size_t>(i)].Value);
  }
}

Pairs LinesOf(const std::string& buffer) {
  Pairs result;
  for (const auto& line : LinesOfSectionBuffer(buffer.data(), buffer.size()))
    result.emplace_back(line.Name, line.Value);
  return result;
}

TEST(ListFileEntries, LinesOfSectionBuffer) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string buffer;
    Pairs expected;
  } cases[] = {
      {"lines up to the empty one",
       "C:\\a.jpg=0\0C:\\b.jpg=1\0\0C:\\c.jpg=2\0"s,
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}}},
      {"a line with an empty name does not end the section",
       "C:\\a.jpg=0\0=1\0C:\\b.jpg=1\0\0"s,
       {{"C:\\a.jpg", "0"}, {"", "1"}, {"C:\\b.jpg", "1"}}},
      {"a name ends at its first equals sign", "C:\\a=b.jpg=0\0"s, {{"C:\\a", "b.jpg=0"}}},
      {"a line without a value", "C:\\a.jpg\0C:\\b.jpg=\0"s, {{"C:\\a.jpg", ""}, {"C:\\b.jpg", ""}}},
      {"blanks around name and value", " C:\\a b.jpg \t= 1 \0"s, {{"C:\\a b.jpg", "1"}}},
      {"matching quotes go", "a=\"1\"\0b='2'\0c=\"3'\0d=\"\0"s, {{"a", "1"}, {"b", "2"}, {"c", "\"3'"}, {"d", "\""}}},
      {"the filled part may end without its zero", "a=1\0b=2"s, {{"a", "1"}, {"b", "2"}}},
      {"nothing", "\0\0"s, {}},
      {"no bytes", ""s, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, LinesOf(c.buffer)) << c.what;
}

TEST(ListFileEntries, ProfileTextWithSection) {
  using Lines = std::vector<std::string>;
  const Lines two = {"C:\\a.jpg=0", "C:\\b.jpg=1"};
  const std::string twoText = "[Files]\r\nC:\\a.jpg=0\r\nC:\\b.jpg=1\r\n";
  const struct {
    const char* what;
    std::string text;
    Lines lines;
    std::string expected;
  } cases[] = {
      {"no file", "", two, twoText},
      {"no file, no lines", "", {}, ""},
      {"the section alone", "[Files]\r\nC:\\x.jpg=2\r\n", two, twoText},
      {"the section alone, no lines", "[Files]\r\nC:\\x.jpg=2\r\n", {}, ""},
      {"after another section", "[Other]\r\nX=1\r\n", two, "[Other]\r\nX=1\r\n" + twoText},
      {"after a last line without its end", "[Other]\r\nX=1", two, "[Other]\r\nX=1\r\n" + twoText},
      {"no section, no lines: nothing changes", "[Other]\r\nX=1", {}, "[Other]\r\nX=1"},
      {"in place before another section", "[Files]\r\nC:\\x.jpg=2\r\n[Other]\r\n  X = 1 \r\n", two,
       twoText + "[Other]\r\n  X = 1 \r\n"},
      {"the empty lines before the next section stay", "[Files]\r\nC:\\x.jpg=2\r\n\r\n[Other]\r\nX=1\r\n", two,
       twoText + "\r\n[Other]\r\nX=1\r\n"},
      {"removed before another section with its empty lines",
       "; list\r\n[Files]\r\nC:\\x.jpg=2\r\n\r\n[Other]\r\nX=1\r\n",
       {},
       "; list\r\n[Other]\r\nX=1\r\n"},
      {"at the end after other sections", "[Other]\r\nX=1\r\n[Files]\r\nC:\\x.jpg=2\r\n\r\n", two,
       "[Other]\r\nX=1\r\n" + twoText},
      {"only the first of two sections", "[Files]\r\nA=1\r\n[files]\r\nB=2\r\n", two, twoText + "[files]\r\nB=2\r\n"},
      {"the header matched without regard to case, with blanks", "  [ files ]  \r\nA=1\r\n", two, twoText},
      {"a section whose name only starts alike is another", "[Files2]\r\nA=1\r\n", two,
       "[Files2]\r\nA=1\r\n" + twoText},
      {"lines ended by a bare newline", "[Other]\nX=1\n[Files]\nA=1\n", two, "[Other]\nX=1\n" + twoText},
      {"a line with \"[\" and no \"]\" is a line of the section", "[Files]\r\nA=1\r\n[broken\r\nC:\\c.bmp=0\r\n", two,
       twoText},
      {"a header without its \"]\" starts no section", "[Files\r\nA=1\r\n", two, "[Files\r\nA=1\r\n" + twoText},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, ProfileTextWithSection(c.text, "Files", c.lines)) << c.what;
}

TEST(ListFileEntries, EncodingOfTheBytes) {
  using E = TListFileEncoding;
  const struct {
    const char* what;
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
      {"UTF-16 little-endian", std::string("\xFF\xFE[\0", 4), E::Utf16},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0[", 4), E::Utf16},
      {"a four-byte sequence", "a\xF0\x9F\x98\x80", E::Utf8},
      {"a sequence cut at the end", "a\xD0", E::Ansi},
      {"an overlong form", "\xC0\xAF", E::Ansi},
      {"an overlong three-byte form", "\xE0\x80\xAF", E::Ansi},
      {"a surrogate", "\xED\xA0\x80", E::Ansi},
      {"above U+10FFFF", "\xF4\x90\x80\x80", E::Ansi},
      {"a stray continuation byte", "\xD0\x81\x81", E::Ansi},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, ListFileEncodingOf(c.bytes)) << c.what;
}

Pairs SectionOf(const std::string& text) {
  Pairs result;
  for (const auto& line : LinesOfSectionInText(text, "Files")) result.emplace_back(line.Name, line.Value);
  return result;
}

TEST(ListFileEntries, LinesOfSectionInText) {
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
      {"blank lines and comments are no lines",
       "[Files]\r\n\r\n  ; note\r\nC:\\a.jpg=1\r\n   \r\n",
       {{"C:\\a.jpg", "1"}}},
      {"a line with \"[\" and no \"]\" stays in the section",
       "[Files]\r\nC:\\a.bmp=1\r\n[broken\r\nC:\\c.bmp=0\r\n",
       {{"C:\\a.bmp", "1"}, {"[broken", ""}, {"C:\\c.bmp", "0"}}},
      {"only the first section of the name", "[Files]\r\nA=1\r\n[FILES]\r\nB=2\r\n", {{"A", "1"}}},
      {"no section", "A=1\r\n[Other]\r\nB=2", {}},
      {"a name ends at its first equals sign", "[Files]\nC:\\a=b.jpg=0", {{"C:\\a", "b.jpg=0"}}},
      {"UTF-8 bytes pass as they are", "[Files]\nC:\\\xCE\xA9mega.jpg=0\n", {{"C:\\\xCE\xA9mega.jpg", "0"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, SectionOf(c.text)) << c.what;
}

TEST(ListFileEntries, ListFileTextWithSectionKeepsTheMark) {
  const std::vector<std::string> one = {"C:\\\xCE\xA9.jpg=0"};
  const std::string mark = kUtf8Mark;
  const struct {
    const char* what;
    std::string bytes;
    TListFileEncoding encoding;
    std::string expected;
  } cases[] = {
      {"the header right after the mark", mark + "[Files]\r\nC:\\x.jpg=1\r\n[Other]\r\nb=2\r\n",
       TListFileEncoding::Utf8WithMark, mark + "[Files]\r\nC:\\\xCE\xA9.jpg=0\r\n[Other]\r\nb=2\r\n"},
      {"another section after the mark", mark + "[Other]\r\nb=2\r\n[Files]\r\nC:\\x.jpg=1\r\n",
       TListFileEncoding::Utf8WithMark, mark + "[Other]\r\nb=2\r\n[Files]\r\nC:\\\xCE\xA9.jpg=0\r\n"},
      {"the mark alone", mark, TListFileEncoding::Utf8WithMark, mark + "[Files]\r\nC:\\\xCE\xA9.jpg=0\r\n"},
      {"UTF-8 without the mark", "[Files]\r\nC:\\\xCE\xB1.jpg=1\r\n", TListFileEncoding::Utf8,
       "[Files]\r\nC:\\\xCE\xA9.jpg=0\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, ListFileTextWithSection(c.bytes, c.encoding, "Files", one)) << c.what;
}

}  // namespace
