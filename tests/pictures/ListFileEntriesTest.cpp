// Collecting the entries of the list file's section, and writing the section anew.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pictures/ListFileEntries.h"

namespace {

// Windows keys names through the user's locale; ASCII case folding is enough here.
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
      {"file order kept", {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"C:\\c.jpg", "2"}},
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"C:\\c.jpg", "2"}}},
      {"case-only twins make one entry at the first place with the first value",
       {{"C:\\A.jpg", "0"}, {"C:\\b.jpg", "1"}, {"c:\\a.JPG", "2"}},
       {{"C:\\A.jpg", "0"}, {"C:\\b.jpg", "1"}}},
      {"an empty value gives no entry", {{"C:\\a.jpg", ""}, {"C:\\b.jpg", "1"}}, {{"C:\\b.jpg", "1"}}},
      {"a later empty twin changes nothing", {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"c:\\A.JPG", ""}},
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}}},
      {"a later twin of an empty first line gives no entry",
       {{"C:\\a.jpg", ""}, {"C:\\b.jpg", "1"}, {"C:\\A.jpg", "2"}}, {{"C:\\b.jpg", "1"}}},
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
  for (const auto& line : LinesOfSectionBuffer(buffer.data(), buffer.size())) result.emplace_back(line.Name, line.Value);
  return result;
}

TEST(ListFileEntries, LinesOfSectionBuffer) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string buffer;
    Pairs expected;
  } cases[] = {
      {"lines up to the empty one", "C:\\a.jpg=0\0C:\\b.jpg=1\0\0C:\\c.jpg=2\0"s, {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}}},
      {"a line with an empty name does not end the section", "C:\\a.jpg=0\0=1\0C:\\b.jpg=1\0\0"s,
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
      {"in place before another section", "[Files]\r\nC:\\x.jpg=2\r\n[Other]\r\n  X = 1 \r\n",
       two, twoText + "[Other]\r\n  X = 1 \r\n"},
      {"the empty lines before the next section stay", "[Files]\r\nC:\\x.jpg=2\r\n\r\n[Other]\r\nX=1\r\n", two,
       twoText + "\r\n[Other]\r\nX=1\r\n"},
      {"removed before another section with its empty lines",
       "; list\r\n[Files]\r\nC:\\x.jpg=2\r\n\r\n[Other]\r\nX=1\r\n", {}, "; list\r\n[Other]\r\nX=1\r\n"},
      {"at the end after other sections", "[Other]\r\nX=1\r\n[Files]\r\nC:\\x.jpg=2\r\n\r\n", two,
       "[Other]\r\nX=1\r\n" + twoText},
      {"only the first of two sections", "[Files]\r\nA=1\r\n[files]\r\nB=2\r\n", two, twoText + "[files]\r\nB=2\r\n"},
      {"the header matched without regard to case, with blanks", "  [ files ]  \r\nA=1\r\n", two, twoText},
      {"a section whose name only starts alike is another", "[Files2]\r\nA=1\r\n", two,
       "[Files2]\r\nA=1\r\n" + twoText},
      {"lines ended by a bare newline", "[Other]\nX=1\n[Files]\nA=1\n", two, "[Other]\nX=1\n" + twoText},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, ProfileTextWithSection(c.text, "Files", c.lines)) << c.what;
}

}  // namespace
