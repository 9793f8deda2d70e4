// The start-up shortcut policy with the registry's Startup and Programs folders as a user has them.

#include "shortcut/StartupLink.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/Exceptions.h"
#include "support/ShellLinkReader.h"
#include "support/WineTestSupport.h"
#include "ui/FastShellLink/FastShellLink.h"
#include "win/system/Registry.h"

namespace {

const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kExe[] = "C:\\Program Files\\Solvanta\\korvex.exe";

// Gives each test its own folder tree with a StartUp folder inside Programs. The registry values
// outlive a test, so each test calls SetFolders before it applies the policy.
class StartupLinkTest : public testing::Test {
protected:
  void SetUp() override {
    FRoot = MakeTemporaryDirectory("startup-link");
    // Joined without a separator, so the root has to end in a backslash.
    FPrograms = FRoot + "Start Menu\\Programs";
    FStartup = FPrograms + "\\StartUp";
    // Creates the missing parents as well, so Start Menu and Programs appear together with
    // StartUp.
    SHCreateDirectoryExA(nullptr, FStartup.c_str(), nullptr);
  }
  // Sets (or, for nullopt, removes) the two values the policy reads.
  static void SetFolders(std::optional<std::string> startup, std::optional<std::string> programs) {
    TRegistry registry;
    registry.OpenKey(kShellFolders, true);
    // Both values go first, so nullopt leaves a value absent while an empty string leaves it
    // present but empty. This also clears a StartUp value that another test wrote as an integer.
    registry.DeleteValue("StartUp");
    registry.DeleteValue("Programs");
    if (startup) registry.WriteString("StartUp", *startup);
    if (programs) registry.WriteString("Programs", *programs);
  }
  std::string LinkFile() const { return FStartup + "\\Solvanta Tapestrel.lnk"; }
  std::string FRoot, FPrograms, FStartup;
};

}  // namespace

TEST_F(StartupLinkTest, TickedWritesTheShortcutToTheProgram) {
  SetFolders(FStartup, FPrograms);
  TFastShellLink link(nullptr);
  link.CreateIn().ShellFolder = sfStartup;
  ApplyStartupLinkPolicy(true, link, WideOfAnsi(kExe));
  const ShortcutContent shortcut = ReadShortcut(LinkFile());
  ASSERT_TRUE(shortcut.Loaded);
  EXPECT_EQ(shortcut.Path, kExe);
  // The folder keeps its trailing backslash: it is kExe with only korvex.exe cut off.
  EXPECT_EQ(shortcut.WorkingDirectory, "C:\\Program Files\\Solvanta\\");
  EXPECT_EQ(shortcut.Arguments, "");

  // A second close writes it again.
  ASSERT_TRUE(DeleteFileA(LinkFile().c_str()));
  // The file was deleted just before, so a shortcut that loads now can only come from this second
  // call on the same link object.
  ApplyStartupLinkPolicy(true, link, WideOfAnsi(kExe));
  EXPECT_TRUE(ReadShortcut(LinkFile()).Loaded);
}

TEST_F(StartupLinkTest, ClearedDeletesTheShortcutAndAMissingOneIsNoError) {
  SetFolders(FStartup, FPrograms);
  // Bytes that are no shortcut show that the removal does not depend on loading the file.
  WriteFileBytes(LinkFile(), "not really a shortcut");
  TFastShellLink link(nullptr);
  link.CreateIn().ShellFolder = sfStartup;
  ApplyStartupLinkPolicy(false, link, WideOfAnsi(kExe));
  EXPECT_FALSE(FileExists(LinkFile()));
  EXPECT_NO_THROW(ApplyStartupLinkPolicy(false, link, WideOfAnsi(kExe)));
}

TEST_F(StartupLinkTest, NothingHappensUnlessTheStartupFolderLiesInsidePrograms) {
  struct Case {
    const char* what;
    std::optional<std::string> startup;
    std::optional<std::string> programs;
  };
  // CharUpperA changes the temporary string in place and returns a pointer into it; the optional
  // copies the characters before the temporary dies at the end of the whole initializer.
  const Case cases[] = {
      {"no Programs value", FStartup, std::nullopt},
      {"empty Programs value", FStartup, std::string()},
      {"no StartUp value", std::nullopt, FPrograms},
      {"empty StartUp value", std::string(), FPrograms},
      {"Programs in other letter case", FStartup, CharUpperA(std::string(FPrograms).data())},
      {"Startup moved elsewhere", std::string("C:\\Autostart"), FPrograms},
  };
  TFastShellLink link(nullptr);
  link.CreateIn().ShellFolder = sfStartup;
  for (const Case& c : cases) {
    SetFolders(c.startup, c.programs);
    WriteFileBytes(LinkFile(), "kept");
    ApplyStartupLinkPolicy(false, link, WideOfAnsi(kExe));
    EXPECT_EQ(ReadFileBytes(LinkFile()), "kept") << c.what;
    // Removed so that the ticked call starts without a file; otherwise the check below would find
    // this one and not one the policy wrote.
    DeleteFileA(LinkFile().c_str());
    ApplyStartupLinkPolicy(true, link, WideOfAnsi(kExe));
    EXPECT_FALSE(FileExists(LinkFile())) << c.what;
  }
}

TEST_F(StartupLinkTest, AStartupValueOfAnotherTypeFails) {
  SetFolders(std::nullopt, FPrograms);
  TRegistry registry;
  registry.OpenKey(kShellFolders, true);
  // The value exists but is no string, so this differs from the missing value above: the policy
  // lets the registry's exception reach its caller.
  registry.WriteInteger("StartUp", 1);
  TFastShellLink link(nullptr);
  try {
    ApplyStartupLinkPolicy(true, link, WideOfAnsi(kExe));
    FAIL() << "no exception";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for 'StartUp'");
  }
}
