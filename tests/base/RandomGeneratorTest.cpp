/*
 * Pins the number sequence of TRandomGenerator from its initial state, and the range of its draws
 * from chosen states.
 */
#include "base/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<int> FirstDraws(int rows, int count) {
  // A new generator for each call, so every sequence begins at the initial state and none depends
  // on the test before it.
  TRandomGenerator generator;
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(generator.Draw(rows));
  return draws;
}
}  // namespace

TEST(RandomGenerator, DrawsFromTheInitialState) {
  EXPECT_EQ(FirstDraws(10, 8), (std::vector<int>{0, 0, 8, 2, 2, 6, 3, 1}));
  EXPECT_EQ(FirstDraws(2, 8), (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST(RandomGenerator, OneRowAlwaysGivesRowZero) { EXPECT_EQ(FirstDraws(1, 5), (std::vector<int>(5, 0))); }

TEST(RandomGenerator, DrawsStayInRangeFromAnyState) {
  for (std::uint32_t state : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu, 86399999u}) {
    // The bounds run from a single row to the largest int, where a slip into signed arithmetic
    // would show as a negative draw.
    for (int rows : {1, 3, 200, 0x7FFFFFFF}) {
      TRandomGenerator generator;
      generator.SetState(state);
      for (int i = 0; i < 100; ++i) {
        const int r = generator.Draw(rows);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, rows);
      }
    }
  }
}
