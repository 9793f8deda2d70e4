/*
 * Checks both path helpers at their edges: a backslash already there is not doubled, a drive root
 * keeps its own, and a bare file name has an empty directory.
 */
#include "app/ProgramPaths.h"

#include <gtest/gtest.h>

TEST(ProgramPaths, WindowsDirectoryGetsOneTrailingBackslash) {
  EXPECT_EQ(WithTrailingBackslash("C:\\WINDOWS"), "C:\\WINDOWS\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\"), "C:\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\WINDOWS\\"), "C:\\WINDOWS\\");
}

TEST(ProgramPaths, ProgramDirectoryKeepsItsBackslash) {
  EXPECT_EQ(DirectoryOfFile("C:\\Program Files\\Korvex\\korvex.exe"), "C:\\Program Files\\Korvex\\");
  EXPECT_EQ(DirectoryOfFile("C:\\korvex.exe"), "C:\\");
  EXPECT_EQ(DirectoryOfFile("korvex.exe"), "");
}
