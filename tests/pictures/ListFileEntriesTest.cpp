// Collecting the entries of the list file's section.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pictures/ListFileEntries.h"

namespace {

// Windows keys names as the file system compares them; ASCII case folding is enough here.
std::string AsciiLowerKey(const std::string& name) {
  std::string key = name;
  // tolower accepts only EOF and values that an unsigned char can hold, so without the cast a
  // negative char, such as a byte of a UTF-8 name, would give undefined behaviour.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Feeds the pairs to Take in their order, then copies what Entries() holds back into pairs, which
// EXPECT_EQ can compare.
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
  // The key only finds twins; the spelling that comes out is the one taken first. An empty value
  // still claims its key: after C:\a.jpg with "", C:\A.jpg with "2" counts as a twin and gives no
  // entry either.
  for (const auto& c : cases) EXPECT_EQ(c.expected, Collect(c.taken)) << c.what;
}

TEST(ListFileEntries, ManyNamesAreCollectedInOrderWithTheirTwinsMerged) {
  TListFileEntries entries(AsciiLowerKey);
  const int count = 20000;
  for (int i = 0; i < count; ++i) entries.Take("C:\\P\\picture " + std::to_string(i) + ".jpg", "1");
  // The same names in other case: each has to be found as a twin from the first round, so the
  // count stays 20000 and no value turns into "2".
  for (int i = 0; i < count; ++i) entries.Take("C:\\p\\PICTURE " + std::to_string(i) + ".JPG", "2");
  // An ASSERT, because the loop below indexes up to count - 1 and must not run on a shorter list.
  ASSERT_EQ(static_cast<size_t>(count), entries.Entries().size());
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ("C:\\P\\picture " + std::to_string(i) + ".jpg", entries.Entries()[static_cast<size_t>(i)].Name);
    EXPECT_EQ("1", entries.Entries()[static_cast<size_t>(i)].Value);
  }
}

}  // namespace
