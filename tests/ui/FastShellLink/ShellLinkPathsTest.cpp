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
  EXPECT_EQ(DirectoriesOnTheWay(L"C:\\Users\\u\\Start Menu\\Programs\\Startup\\"),
            (std::vector<std::wstring>{L"C:\\", L"C:\\Users\\", L"C:\\Users\\u\\", L"C:\\Users\\u\\Start Menu\\",
                                       L"C:\\Users\\u\\Start Menu\\Programs\\",
                                       L"C:\\Users\\u\\Start Menu\\Programs\\Startup\\"}));
  EXPECT_EQ(DirectoriesOnTheWay(L"C:\\S\\Tools\\"),
            (std::vector<std::wstring>{L"C:\\", L"C:\\S\\", L"C:\\S\\Tools\\"}));
  EXPECT_EQ(DirectoriesOnTheWay(L"C:\\Users\\Zo\u00EB\\"),
            (std::vector<std::wstring>{L"C:\\", L"C:\\Users\\", L"C:\\Users\\Zo\u00EB\\"}));
}
