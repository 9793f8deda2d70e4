// The shortcut component against Wine's real shell link object and registry.

#include "ui/FastShellLink/FastShellLink.h"

#include <gtest/gtest.h>

#include "support/ShellLinkReader.h"
#include "support/WineTestSupport.h"
#include "win/system/Registry.h"

namespace {

// The fixture and the tests write or delete folder values under this key, and the component is
// expected to find its target folder through them.
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class FastShellLinkTest : public testing::Test {
protected:
  // Runs before each test of the fixture and points the Startup value at a path below a temporary
  // directory, so the shortcuts stay out of a real Startup folder. FRoot is joined without a
  // separator and so must end in a backslash.
  void SetUp() override {
    FRoot = MakeTemporaryDirectory("shell-link");
    // The folder does not exist yet: the component creates it on the way.
    FStartup = FRoot + "u\\Start Menu\\Programs\\Startup";
    SetShellFolder("Startup", FStartup);
  }
  static void SetShellFolder(const char* name, const std::string& folder) {
    TRegistry registry;
    registry.OpenKey(kShellFolders, true);
    registry.WriteString(name, folder);
  }
  std::string FRoot;
  std::string FStartup;
};

// A failed query gives INVALID_FILE_ATTRIBUTES, which has all bits set, the directory bit too.
// Without the first comparison a missing path would pass as a directory.
bool DirectoryExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

TEST_F(FastShellLinkTest, StartsWithItsInitialValues) {
  TFastShellLink link(nullptr);
  EXPECT_TRUE(link.CreateIn().CreatePath);
  EXPECT_EQ(link.CreateIn().ShellFolder, sfDesktop);
  EXPECT_EQ(link.CreateIn().Subfolder(), "");
  EXPECT_EQ(link.LinkName, "My New ShellLink");
  EXPECT_EQ(link.RunAs, raNormal);
}

TEST_F(FastShellLinkTest, WritesTheShortcutIntoTheShellFolderCreatingTheFoldersOnTheWay) {
  TFastShellLink link(nullptr);
  link.CreateIn().ShellFolder = sfStartup;
  link.LinkName = "Demo";
  link.LinkTarget = L"C:\\Program Files\\Solvanta\\korvex.exe";
  link.WorkingDirectory = L"C:\\Program Files\\Solvanta\\";
  link.CreateLink();

  const ShortcutContent shortcut = ReadShortcut(FStartup + "\\Demo.lnk");
  ASSERT_TRUE(shortcut.Loaded);
  EXPECT_EQ(shortcut.Path, "C:\\Program Files\\Solvanta\\korvex.exe");
  EXPECT_EQ(shortcut.WorkingDirectory, "C:\\Program Files\\Solvanta\\");
  EXPECT_EQ(shortcut.Arguments, "");
  EXPECT_EQ(shortcut.ShowCommand, SW_SHOWNORMAL);
}

TEST_F(FastShellLinkTest, ASubfolderIsCreatedBelowTheShellFolder) {
  TFastShellLink link(nullptr);
  link.CreateIn().ShellFolder = sfStartup;
  link.CreateIn().SetSubfolder("Tools");
  EXPECT_EQ(link.CreateIn().Subfolder(), "Tools\\");
  link.LinkName = "Demo";
  link.LinkTarget = L"C:\\x.exe";
  link.CreateLink();
  EXPECT_TRUE(DirectoryExists(FStartup + "\\Tools"));
  EXPECT_TRUE(ReadShortcut(FStartup + "\\Tools\\Demo.lnk").Loaded);

  link.CreateIn().SetSubfolder("\\");
  EXPECT_EQ(link.CreateIn().Subfolder(), "");
}

TEST_F(FastShellLinkTest, WithoutCreatePathAMissingFolderGetsNoShortcutAndNoError) {
  TFastShellLink link(nullptr);
  link.CreateIn().ShellFolder = sfStartup;
  link.CreateIn().CreatePath = false;
  link.LinkName = "Demo";
  link.LinkTarget = L"C:\\x.exe";
  EXPECT_NO_THROW(link.CreateLink());
  EXPECT_FALSE(DirectoryExists(FStartup));
  EXPECT_FALSE(FileExists(FStartup + "\\Demo.lnk"));
}

TEST_F(FastShellLinkTest, WritingTwiceLeavesOneShortcutFromTheSecondCall) {
  TFastShellLink link(nullptr);
  link.CreateIn().ShellFolder = sfStartup;
  link.LinkName = "Demo";
  link.LinkTarget = L"C:\\first.exe";
  link.CreateLink();
  link.LinkTarget = L"C:\\second.exe";
  link.ParamString = "/quiet";
  link.CreateLink();
  const ShortcutContent shortcut = ReadShortcut(FStartup + "\\Demo.lnk");
  EXPECT_EQ(shortcut.Path, "C:\\second.exe");
  EXPECT_EQ(shortcut.Arguments, "/quiet");
}

TEST_F(FastShellLinkTest, NoFolderInTheRegistryWritesNothing) {
  TRegistry registry;
  registry.OpenKey(kShellFolders, true);
  registry.DeleteValue("Personal");
  TFastShellLink link(nullptr);
  link.CreateIn().ShellFolder = sfMyDocuments;
  link.LinkName = "Stray";
  link.LinkTarget = L"C:\\x.exe";
  EXPECT_NO_THROW(link.CreateLink());
  EXPECT_FALSE(FileExists("C:\\Stray.lnk"));
  EXPECT_FALSE(FileExists("\\Stray.lnk"));
}
