// Deleting many elements at sorted indices in one pass.

#include "base/SortedErase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The indices are given in ascending order without repeats; the cases cover none, either end,
// neighbours and the whole list.
TEST(EraseAtSortedIndices, KeepsTheRestInOrderAndTellsEachItsNewPlace) {
  const struct {
    std::vector<int> Indices;
    std::vector<std::string> Left;
  } cases[] = {
      {{}, {"a", "b", "c", "d", "e"}}, {{0}, {"b", "c", "d", "e"}}, {{4}, {"a", "b", "c", "d"}},
      {{1, 3}, {"a", "c", "e"}},       {{1, 2, 3}, {"a", "e"}},     {{0, 1, 2, 3, 4}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> items = {"a", "b", "c", "d", "e"};
    std::vector<std::pair<std::string, size_t>> told;
    // The callback gets each element that stays with its new index, even one that did not move:
    // erasing {1, 3} tells ("a", 0), ("c", 1), ("e", 2).
    EraseAtSortedIndices(items, c.Indices, [&](const std::string& item, size_t at) { told.emplace_back(item, at); });
    EXPECT_EQ(items, c.Left) << testing::PrintToString(c.Indices);
    ASSERT_EQ(told.size(), c.Left.size());
    for (size_t i = 0; i < told.size(); ++i) {
      EXPECT_EQ(told[i].first, c.Left[i]);
      EXPECT_EQ(told[i].second, i);
    }
    // The callback may be left out, and the elements left must be the same.
    std::vector<std::string> plain = {"a", "b", "c", "d", "e"};
    EraseAtSortedIndices(plain, c.Indices);
    EXPECT_EQ(plain, c.Left);
  }
}
