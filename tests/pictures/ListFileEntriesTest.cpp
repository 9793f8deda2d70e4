// Collecting the pairs of the list file's section.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pictures/ListFileEntries.h"

namespace {

// Windows compares through the user's locale; ASCII case folding is enough here.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Collect(const Pairs& taken) {
  TListFileEntries entries(SameIgnoringAsciiCase);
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
      {"case-only twins make one entry at the first place",
       {{"C:\\A.jpg", "0"}, {"C:\\b.jpg", "1"}, {"c:\\a.JPG", "2"}},
       {{"C:\\A.jpg", "2"}, {"C:\\b.jpg", "1"}}},
      {"an empty value gives no entry", {{"C:\\a.jpg", ""}, {"C:\\b.jpg", "1"}}, {{"C:\\b.jpg", "1"}}},
      {"an empty value removes an earlier twin",
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"c:\\A.JPG", ""}}, {{"C:\\b.jpg", "1"}}},
      {"a name after its removal is appended anew",
       {{"C:\\a.jpg", "0"}, {"C:\\b.jpg", "1"}, {"C:\\a.jpg", ""}, {"C:\\a.jpg", "2"}},
       {{"C:\\b.jpg", "1"}, {"C:\\a.jpg", "2"}}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Collect(c.taken)) << c.what;
}

TEST(ListFileEntries, NamesOfKeyBuffer) {
  const std::string buffer("C:\\a.jpg\0C:\\b.jpg\0\0garbage", 26);
  EXPECT_EQ((std::vector<std::string>{"C:\\a.jpg", "C:\\b.jpg"}), NamesOfKeyBuffer(buffer.data(), buffer.size()));
  EXPECT_TRUE(NamesOfKeyBuffer("\0\0", 2).empty());
  EXPECT_TRUE(NamesOfKeyBuffer("", 0).empty());
  // The filled part may end without its final zero: the last name still counts.
  EXPECT_EQ((std::vector<std::string>{"ab", "cd"}), NamesOfKeyBuffer("ab\0cd", 5));
}

}  // namespace
