// The current index after deletes.

#include <gtest/gtest.h>

#include <vector>

#include "pictures/CurrentIndexRule.h"

namespace {

// Deletes the rows in `deleted` as the delete command does: from the lowest index upward,
// each index as it stands when the row is deleted.
int CurrentAfterDeleting(int rowCount, int current, const std::vector<int>& deleted) {
  for (int index : deleted) {
    --rowCount;
    current = CurrentIndexAfterDelete(current, index, rowCount);
  }
  return current;
}

TEST(CurrentIndex, DeleteRule) {
  const struct {
    std::vector<int> deleted;  // indices at the moment of each delete
    int expected;
  } cases[] = {
      {{1}, 2},               // a row before the current one: the same picture stays current
      {{3}, 3},               // the current row: the next one takes its index
      {{4}, 3},               // a row after it: nothing changes
      {{3, 3}, 0},            // the current row and the last: back to row 0
      {{0, 0, 0, 0, 0}, -1},  // everything
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, CurrentAfterDeleting(5, 3, c.deleted));
}

// Deleting many rows at once ends where deleting them one by one from the first ends, with
// the current row before, inside, between and after the deleted ranges.
TEST(CurrentIndex, ManyRowsAtOnceFollowTheRuleRowByRow) {
  const int rowCount = 40;
  const std::vector<std::vector<int>> deletions = {
      {},
      {0},
      {39},
      {5, 6, 7, 8, 20, 21, 22, 39},   // ranges inside and at the end
      {0, 1, 2, 10, 11, 30, 31, 32},  // ranges at the start and in the middle
  };
  for (const std::vector<int>& deleted : deletions) {
    std::vector<int> whenTheirTurnComes;
    for (size_t k = 0; k < deleted.size(); ++k) whenTheirTurnComes.push_back(deleted[k] - static_cast<int>(k));
    for (int current = 0; current < rowCount; ++current) {
      SCOPED_TRACE(testing::Message() << "current " << current << ", " << deleted.size() << " rows deleted");
      EXPECT_EQ(CurrentAfterDeleting(rowCount, current, whenTheirTurnComes),
                CurrentIndexAfterDeletingRows(current, deleted, rowCount));
    }
  }
  std::vector<int> every(rowCount);
  for (int i = 0; i < rowCount; ++i) every[static_cast<size_t>(i)] = i;
  EXPECT_EQ(-1, CurrentIndexAfterDeletingRows(17, every, rowCount));
  // A few by hand: rows 0..9, rows 2..4 and 8 deleted.
  EXPECT_EQ(1, CurrentIndexAfterDeletingRows(1, {2, 3, 4, 8}, 10));     // before: stays
  EXPECT_EQ(2, CurrentIndexAfterDeletingRows(3, {2, 3, 4, 8}, 10));     // inside: the row after the range
  EXPECT_EQ(3, CurrentIndexAfterDeletingRows(6, {2, 3, 4, 8}, 10));     // between: moves up by three
  EXPECT_EQ(0, CurrentIndexAfterDeletingRows(8, {2, 3, 4, 8, 9}, 10));  // the last rows: row 0
}

TEST(CurrentIndex, DeletingTheLastCurrentRowGoesToRowZero) {
  EXPECT_EQ(0, CurrentIndexAfterDelete(4, 4, 4));
  EXPECT_EQ(-1, CurrentIndexAfterDelete(0, 0, 0));
}

}  // namespace
