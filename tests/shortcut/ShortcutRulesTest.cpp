#include "shortcut/ShortcutRules.h"

#include <gtest/gtest.h>

TEST(ShortcutRules, SubfolderIsEmptyOrEndsInABackslash) {
  EXPECT_EQ(NormalizeSubfolder("Tools"), "Tools\\");
  EXPECT_EQ(NormalizeSubfolder("Tools\\"), "Tools\\");
  EXPECT_EQ(NormalizeSubfolder("A\\B\\"), "A\\B\\");
  EXPECT_EQ(NormalizeSubfolder("A\\B"), "A\\B\\");
  EXPECT_EQ(NormalizeSubfolder("\\"), "");
  EXPECT_EQ(NormalizeSubfolder(""), "");
}

TEST(ShortcutRules, DirectoriesOnTheWayFromTheTopDown) {
  EXPECT_EQ(DirectoriesOnTheWay("C:\\Users\\u\\Start Menu\\Programs\\Startup\\"),
            (std::vector<std::string>{"C:\\", "C:\\Users\\", "C:\\Users\\u\\", "C:\\Users\\u\\Start Menu\\",
                                      "C:\\Users\\u\\Start Menu\\Programs\\",
                                      "C:\\Users\\u\\Start Menu\\Programs\\Startup\\"}));
  EXPECT_EQ(DirectoriesOnTheWay("C:\\S\\Tools\\"), (std::vector<std::string>{"C:\\", "C:\\S\\", "C:\\S\\Tools\\"}));
}

TEST(ShortcutRules, StartupFolderInsidePrograms) {
  struct Case {
    const char* startup;
    const char* programs;
    bool inside;
  };
  const Case cases[] = {
      {"C:\\Documents\\u\\Start Menu\\Programs\\StartUp", "C:\\Documents\\u\\Start Menu\\Programs", true},
      {"C:\\Documents\\u\\Start Menu\\Programs\\StartUp", "", false},
      {"", "C:\\Documents\\u\\Start Menu\\Programs", false},
      {"C:\\Documents\\u\\Start Menu\\Programs\\StartUp", "C:\\DOCUMENTS\\U\\START MENU\\PROGRAMS", false},
      {"D:\\Autostart", "C:\\Documents\\u\\Start Menu\\Programs", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartupFolderInsidePrograms(c.startup, c.programs), c.inside) << c.startup << " | " << c.programs;
}
