// A message box that no test waits for, of the test program or of a program it runs, fails the
// running test as soon as it has had a moment to be answered, and is answered.

#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/DialogWatcher.h"
#include "support/KorvexProcess.h"
#include "support/UnexpectedBoxes.h"
#include "support/WineTestSupport.h"

TEST(UnexpectedBoxes, ABoxOfTheTestProgramFailsTheTestAndIsAnswered) {
  int answer = 0;
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
      answer = MessageBoxA(nullptr, "Solvanta Tapestrel\rУже запущен", "Предупреждение", MB_OK | MB_ICONWARNING),
      "a box that no test waits for: \"Предупреждение\"");
  EXPECT_EQ(answer, IDOK);
}

TEST(UnexpectedBoxes, ABoxThatAWatcherWaitsForIsNoFailure) {
  DialogWatcher watcher("Предупреждение");
  EXPECT_EQ(MessageBoxA(nullptr, "Solvanta Tapestrel\rУже запущен", "Предупреждение", MB_OK | MB_ICONWARNING), IDOK);
  EXPECT_EQ(watcher.Count(), 1u);
}

TEST(UnexpectedBoxes, ABoxOfAProgramTheTestRunsFailsTheTestAndIsAnswered) {
  const std::string exe = KorvexProcess::Install(MakeTemporaryDirectory("unexpected-box"));
  KorvexProcess first(exe);
  ASSERT_NE(first.WaitForMainWindow(), nullptr);
  // The second start warns that the first runs, and ends once its box is answered.
  KorvexProcess second(exe);
  bool ended = false;
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(ended = second.WaitForExit(std::chrono::seconds(60)),
                                         "a box that no test waits for: \"Предупреждение\"");
  EXPECT_TRUE(ended);
}

TEST(UnexpectedBoxes, ABoxOfAProgramOpenWhenTheTestEndsItFailsTheTest) {
  const std::string exe = KorvexProcess::Install(MakeTemporaryDirectory("box-at-the-end"));
  KorvexProcess first(exe);
  ASSERT_NE(first.WaitForMainWindow(), nullptr);
  auto second = std::make_unique<KorvexProcess>(exe);
  {
    // Sees the warning and presses a button it has not: the box stays open.
    DialogWatcher holder("Предупреждение", 999, second->Id());
    ASSERT_TRUE(holder.WaitForCount(1, std::chrono::seconds(20)));
  }
  // Ended at once, within the moment a box is given.
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(second.reset(), "a box that no test waits for: \"Предупреждение\"");
}
