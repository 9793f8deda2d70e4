/*
 * Runs the inside-Programs rule over a table of folder pairs, naming both paths when a pair fails.
 */
#include "shortcut/ShortcutRules.h"

#include <gtest/gtest.h>

TEST(ShortcutRules, StartupFolderInsidePrograms) {
  struct Case {
    const wchar_t* startup;
    const wchar_t* programs;
    bool inside;
  };
  // The comparison is exact: Programs in capitals, or Zoe where the other path has an accented e,
  // does not contain the Startup folder, and an empty path on either side gives false.
  const Case cases[] = {
      {L"C:\\Documents\\u\\Start Menu\\Programs\\StartUp", L"C:\\Documents\\u\\Start Menu\\Programs", true},
      {L"C:\\Documents\\u\\Start Menu\\Programs\\StartUp", L"", false},
      {L"", L"C:\\Documents\\u\\Start Menu\\Programs", false},
      {L"C:\\Documents\\u\\Start Menu\\Programs\\StartUp", L"C:\\DOCUMENTS\\U\\START MENU\\PROGRAMS", false},
      {L"D:\\Autostart", L"C:\\Documents\\u\\Start Menu\\Programs", false},
      {L"C:\\Users\\Zo\u00EB\\Start Menu\\Programs\\StartUp", L"C:\\Users\\Zo\u00EB\\Start Menu\\Programs", true},
      {L"C:\\Users\\Zo\u00EB\\Start Menu\\Programs\\StartUp", L"C:\\Users\\Zoe\\Start Menu\\Programs", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartupFolderInsidePrograms(c.startup, c.programs), c.inside) << c.startup << " | " << c.programs;
}
