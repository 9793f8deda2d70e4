/*
 * Checks two path helpers on strings alone: one brings a subfolder to the form that can be put
 * between a folder and a file name, the other splits a path into the folders that lead to it.
 */
#include "ui/FastShellLink/ShellLinkPaths.h"

#include <gtest/gtest.h>

TEST(ShellLinkPaths, SubfolderIsEmptyOrEndsInABackslash) {
  EXPECT_EQ(NormalizeSubfolder("Tools"), "Tools\\");
  EXPECT_EQ(NormalizeSubfolder("Tools\\"), "Tools\\");
  EXPECT_EQ(NormalizeSubfolder("A\\B\\"), "A\\B\\");
  EXPECT_EQ(NormalizeSubfolder("A\\B"), "A\\B\\");
  EXPECT_EQ(NormalizeSubfolder("\\"), "");
  EXPECT_EQ(NormalizeSubfolder(""), "");
}

TEST(ShellLinkPaths, DirectoriesOnTheWayFromTheTopDown) {
  // A parent stands before its child, so folders created in list order find their parent in place.
  // The drive root counts as an entry too.
  EXPECT_EQ(DirectoriesOnTheWay("C:\\Users\\u\\Start Menu\\Programs\\Startup\\"),
            (std::vector<std::string>{"C:\\", "C:\\Users\\", "C:\\Users\\u\\", "C:\\Users\\u\\Start Menu\\",
                                      "C:\\Users\\u\\Start Menu\\Programs\\",
                                      "C:\\Users\\u\\Start Menu\\Programs\\Startup\\"}));
  EXPECT_EQ(DirectoriesOnTheWay("C:\\S\\Tools\\"), (std::vector<std::string>{"C:\\", "C:\\S\\", "C:\\S\\Tools\\"}));
}
