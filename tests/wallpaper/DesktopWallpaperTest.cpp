// SetDesktopWallpaper against the real registry and SystemParametersInfoA under Wine.

#include <gtest/gtest.h>

#include <string>

#include "DesktopValues.h"
#include "base/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/MainFormSession.h"
#include "support/WineTestSupport.h"
#include "win/system/Registry.h"

namespace {
// Where the contents of the desktop key wait while the key itself is deleted.
const char kBackupKey[] = "Software\\KorvexTests\\DesktopBackup";

bool KeyExists(const char* path) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// One main form session serves the whole suite: it is made before the first test and deleted after
// the last. What one test writes to the desktop stays for the next, so a test has to set up the
// values it compares with.
class DesktopWallpaper : public testing::Test {
protected:
  static void SetUpTestSuite() { Session = new MainFormSession(); }
  static void TearDownTestSuite() {
    delete Session;
    Session = nullptr;
  }
  TFormMain& Form() { return Session->Form(); }
  static MainFormSession* Session;
};
MainFormSession* DesktopWallpaper::Session = nullptr;
}  // namespace

TEST_F(DesktopWallpaper, EachModeWritesItsStyleValuesAndTheFileName) {
  // Mode 0 comes again at the end, after mode 2 has left a WallpaperStyle of 2, to show that the
  // zeros are really written and not just found there.
  const struct {
    int Mode;
    const char* Tile;
    const char* Style;
  } cases[] = {{0, "0", "0"}, {1, "1", "0"}, {2, "0", "2"}, {0, "0", "0"}};
  for (const auto& c : cases) {
    const std::string name = "C:\\windows\\mode" + std::to_string(c.Mode) + ".bmp";
    Form().SetDesktopWallpaper(name, c.Mode);
    EXPECT_EQ(DesktopValue("TileWallPaper"), c.Tile) << c.Mode;
    EXPECT_EQ(DesktopValue("WallpaperStyle"), c.Style) << c.Mode;
    // The file need not exist: the name is written as it is.
    EXPECT_EQ(DesktopValue("Wallpaper"), name) << c.Mode;
    EXPECT_EQ(SystemWallpaper(), name) << c.Mode;
  }
}

TEST_F(DesktopWallpaper, AnotherModeNumberWritesOnlyTheFileName) {
  // Values that none of the modes 0 to 2 writes, so finding 7 and 8 afterwards shows that mode 3
  // left both alone.
  SetDesktopValue("TileWallPaper", "7");
  SetDesktopValue("WallpaperStyle", "8");
  Form().SetDesktopWallpaper("C:\\windows\\other.bmp", 3);
  EXPECT_EQ(DesktopValue("TileWallPaper"), "7");
  EXPECT_EQ(DesktopValue("WallpaperStyle"), "8");
  EXPECT_EQ(DesktopValue("Wallpaper"), "C:\\windows\\other.bmp");
}

TEST_F(DesktopWallpaper, ANameOf255CharactersReachesTheSystemWhole) {
  const std::string name = "C:\\" + std::string(248, 'w') + ".bmp";
  ASSERT_EQ(name.size(), 255u);
  Form().SetDesktopWallpaper(name, 1);
  EXPECT_EQ(DesktopValue("Wallpaper"), name);
  EXPECT_EQ(SystemWallpaper(), name);
}

TEST_F(DesktopWallpaper, ALongerNameIsRefusedBeforeAnythingIsWritten) {
  // Mode 0 leaves TileWallPaper at 0. The refused call below asks for mode 1, which would write 1,
  // so the 0 read afterwards shows that the length is checked before the first write.
  Form().SetDesktopWallpaper("C:\\windows\\before.bmp", 0);
  const std::string name = "C:\\" + std::string(249, 'w') + ".bmp";
  ASSERT_EQ(name.size(), 256u);
  EXPECT_EQ(MessageOf([&] { Form().SetDesktopWallpaper(name, 1); }),
            "The wallpaper file name is 256 characters long, more than the 255 the desktop accepts: " + name);
  EXPECT_EQ(DesktopValue("TileWallPaper"), "0");
  EXPECT_EQ(DesktopValue("Wallpaper"), "C:\\windows\\before.bmp");
  EXPECT_EQ(SystemWallpaper(), "C:\\windows\\before.bmp");
}

TEST_F(DesktopWallpaper, WithoutTheDesktopKeyItFailsAndCreatesNoKey) {
  // Removes a copy left by an earlier run, so that the backup holds only the present values.
  DeleteUserKey(kBackupKey);
  HKEY backup;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kBackupKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &backup, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegCopyTreeA(HKEY_CURRENT_USER, kDesktopKey, backup), ERROR_SUCCESS);
  DeleteUserKey(kDesktopKey);
  ASSERT_FALSE(KeyExists(kDesktopKey));

  const std::string before = SystemWallpaper();
  // EXPECT, not ASSERT: a failure here must not end the test before the desktop key is put back.
  EXPECT_EQ(MessageOf([&] { Form().SetDesktopWallpaper("C:\\windows\\keyless.bmp", 0); }),
            "Failed to set data for 'TileWallPaper'");
  EXPECT_FALSE(KeyExists(kDesktopKey));
  EXPECT_EQ(SystemWallpaper(), before);

  HKEY desktop;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &desktop, nullptr),
            ERROR_SUCCESS);
  // The null subkey means the backup key itself, so its whole contents, values and subkeys, go
  // back for later tests.
  RegCopyTreeA(backup, nullptr, desktop);
  RegCloseKey(desktop);
  RegCloseKey(backup);
  DeleteUserKey("Software\\KorvexTests");
}
