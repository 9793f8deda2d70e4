/*
 * Checks two path helpers on literal strings: one ends a directory in a single backslash, the
 * other cuts a file path after its last backslash.
 */
#include "app/ProgramPaths.h"

#include <gtest/gtest.h>

TEST(ProgramPaths, WindowsDirectoryGetsOneTrailingBackslash) {
  EXPECT_EQ(WithTrailingBackslash("C:\\WINDOWS"), "C:\\WINDOWS\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\"), "C:\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\WINDOWS\\"), "C:\\WINDOWS\\");
}

TEST(ProgramPaths, ProgramDirectoryKeepsItsBackslash) {
  EXPECT_EQ(DirectoryOfFile(L"C:\\Program Files\\Korvex\\korvex.exe"), L"C:\\Program Files\\Korvex\\");
  EXPECT_EQ(DirectoryOfFile(L"C:\\korvex.exe"), L"C:\\");
  // With no backslash to cut after, the directory is empty.
  EXPECT_EQ(DirectoryOfFile(L"korvex.exe"), L"");
  EXPECT_EQ(DirectoryOfFile(L"C:\\Zo\u00EB\\korvex.exe"), L"C:\\Zo\u00EB\\");
}
