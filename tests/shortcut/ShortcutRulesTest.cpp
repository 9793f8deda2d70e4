/*
 * Checks StartupFolderInsidePrograms against a table of path pairs, printing both paths when a
 * case fails. The table pins that an empty path on either side gives false and that letters
 * compare by case, so an upper-case Programs path does not match.
 */
#include "shortcut/ShortcutRules.h"

#include <gtest/gtest.h>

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
