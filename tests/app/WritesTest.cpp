// The files the real program writes at its close, the list file and the start-up shortcut, on
// a full disk and with a folder in the way of a new file; and what a killed write left beside
// its file, removed at the next start.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/DialogWatcher.h"
#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/SmallDisk.h"
#include "support/StartupFolder.h"
#include "support/StoredSettings.h"
#include "support/WineTestSupport.h"
#include "win/system/Handles.h"
#include "win/system/Registry.h"

namespace {

const char kTitle[] = "Solvanta' Tapestrel";
// Room for the program itself and a little more, before the disk is filled.
constexpr uint64_t kProgramDisk = 24u << 20;

std::vector<std::string> NamesIn(const std::string& folder) { return NamesMatching(folder + "*"); }

// A list the close rewrites: the entry without a value gives no row, so the save drops it.
const char kListBefore[] = "[Files]\r\nC:\\pics\\gone.jpg=\r\nC:\\pics\\sea.jpg=1\r\n";
const char kListAfter[] = "[Files]\r\nC:\\pics\\sea.jpg=1\r\n";

// A list an editor saved with bare line feeds, whose first entry has no value: it gives no row,
// so the close writes the list anew without it (its line ends as they were). The new file goes
// beside the old one, so on a disk with no byte free it cannot be written at all.
std::string RowsWithEnding(const char* ending, int rows, bool withEmptyEntry) {
  std::string text = std::string("[Files]") + ending;
  if (withEmptyEntry) text += std::string("C:\\pics\\gone.jpg=") + ending;
  for (int i = 0; i < rows; ++i) text += "C:\\pics\\picture " + std::to_string(1000 + i) + ".jpg=1" + ending;
  return text;
}
constexpr int kEditedRows = 150;

// The Startup folder of the prefix, named in the registry inside its Programs folder, made.
std::string MakeStartupFolder(const std::string& name) {
  return MakeStartupFolderIn(MakeTemporaryDirectory(name) + "Programs") + "\\";
}

class Writes : public testing::Test {
protected:
  void SetUp() override {
    DeleteSolvantaKey();
    // Settings the close keeps as they are: no change at start, no start-up shortcut.
    StoreSettings({{"Loading", 0}, {"OnStart", 0}});
  }
};

TEST_F(Writes, AListSaveOnAFullDiskKeepsTheListFileAndSaysSo) {
  const std::string before = RowsWithEnding("\n", kEditedRows, true);
  const std::string after = RowsWithEnding("\n", kEditedRows, false);
  SmallDisk disk(kProgramDir, kProgramDisk);
  ASSERT_TRUE(disk.Mounted()) << disk.Failure();
  const std::string exe = KorvexProcess::Install(kProgramDir);
  WriteFileBytes(ListFile(), before);
  KorvexProcess program(exe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);

  disk.Fill();
  ASSERT_EQ(disk.FreeBytes(), 0u);
  DialogWatcher watcher(kTitle, IDOK, program.Id());
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(watcher.WaitForCount(1, std::chrono::seconds(30)));
  EXPECT_EQ(watcher.Seen().front().Text, "Unable to write to " + ListFile() + ".");
  const std::string left = ReadFileBytes(ListFile());
  EXPECT_TRUE(left == before) << "the list file holds " << left.size() << " other bytes";
  EXPECT_EQ(NamesIn(kProgramDir), (std::vector<std::string>{SmallDisk::FillerName(), "korvex.exe", "korvex.ini"}));

  // With room again, the next close saves the list and ends the program.
  disk.Free();
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.WaitForExit());
  EXPECT_EQ(ReadFileBytes(ListFile()), after);
  EXPECT_EQ(NamesIn(kProgramDir), (std::vector<std::string>{"korvex.exe", "korvex.ini"}));
  if (program.Running()) TerminateProcess(program.Process(), 1);
  program.WaitForExit();
}

TEST_F(Writes, AFolderNamedAsTheOldNewFileDoesNotStopTheListSave) {
  const std::string exe = KorvexProcess::Install(kProgramDir);
  WriteFileBytes(ListFile(), kListBefore);
  const std::string inTheWay = ListFile() + ".new";
  CreateDirectoryA(inTheWay.c_str(), nullptr);
  ASSERT_TRUE(GetFileAttributesA(inTheWay.c_str()) & FILE_ATTRIBUTE_DIRECTORY);

  DialogWatcher watcher(kTitle, IDOK, 0);
  KorvexProcess program(exe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit(std::chrono::seconds(30))) << "the close failed";
  EXPECT_EQ(watcher.Count(), 0u);
  EXPECT_EQ(ReadFileBytes(ListFile()), kListAfter);
  EXPECT_NE(GetFileAttributesA(inTheWay.c_str()), INVALID_FILE_ATTRIBUTES) << "the user's folder stays";
  RemoveDirectoryA(inTheWay.c_str());
}

TEST_F(Writes, AShortcutWriteOnAFullDiskKeepsTheOldShortcut) {
  const std::string startup = MakeStartupFolder("full-startup");
  StoreSettings({{"OnStart", 1}});
  const std::string exe = KorvexProcess::Install(kProgramDir);
  WriteFileBytes(ListFile(), kListAfter);
  const std::string link = startup + "Solvanta Tapestrel.lnk";
  // An old shortcut (another target's), written by the program's close with room to spare.
  {
    KorvexProcess program(KorvexProcess::Install(MakeTemporaryDirectory("old-program")));
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit());
  }
  const std::string before = ReadFileBytes(link);
  ASSERT_FALSE(before.empty());

  SmallDisk disk(startup, 1u << 20);
  ASSERT_TRUE(disk.Mounted()) << disk.Failure();
  // The shortcut the disk now holds is one of its own, not the link to the folder beneath.
  DeleteFileA(link.c_str());
  WriteFileBytes(link, before);
  disk.Fill();
  ASSERT_EQ(disk.FreeBytes(), 0u);

  DialogWatcher watcher(kTitle, IDOK, 0);
  KorvexProcess program(exe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.WaitForExit(std::chrono::seconds(30)));
  EXPECT_EQ(watcher.Count(), 0u) << "a shortcut that cannot be written is no error";
  const std::string left = ReadFileBytes(link);
  EXPECT_TRUE(left == before) << "the shortcut holds " << left.size() << " other bytes";
  EXPECT_EQ(NamesIn(startup), (std::vector<std::string>{"Solvanta Tapestrel.lnk", SmallDisk::FillerName()}));

  // With room, the close writes the new shortcut in the old one's place.
  disk.Free();
  KorvexProcess again(exe);
  main = again.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(again.WaitForExit(std::chrono::seconds(30)));
  const std::string after = ReadFileBytes(link);
  EXPECT_NE(after, before);
  EXPECT_NE(after.find(std::string(kProgramDir) + "korvex.exe"), std::string::npos);
  EXPECT_EQ(NamesIn(startup), (std::vector<std::string>{"Solvanta Tapestrel.lnk"}));
}

TEST_F(Writes, WhatAKilledWriteLeftIsRemovedAtTheNextStart) {
  const std::string startup = MakeStartupFolder("leftovers-startup");
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  const std::string windowsDir = std::string(windows) + "\\";
  const std::string exe = KorvexProcess::Install(kProgramDir);
  WriteFileBytes(ListFile(), kListAfter);
  struct Leftover {
    std::string Path;
    bool Ours;
  };
  const std::vector<Leftover> files = {
      {ListFile() + ".0123ABCD.korvex-new", true},
      {ListFile() + ".ffffffff.korvex-new", true},
      {windowsDir + kWorkBitmapName + ".89ABCDEF.korvex-new", true},
      {startup + "Solvanta Tapestrel.lnk.00000000.korvex-new", true},
      // The one name earlier versions wrote beside the list and the work bitmap.
      {ListFile() + ".new", true},
      {windowsDir + kWorkBitmapName + ".new", true},
      // Names a user may give, or that are not quite ours, stay.
      {startup + "Solvanta Tapestrel.lnk.new", false},
      {ListFile() + ".bak", false},
      {ListFile() + ".0123ABC.korvex-new", false},
      {ListFile() + ".0123ABCG.korvex-new", false},
      {std::string(kProgramDir) + "other.ini.0123ABCD.korvex-new", false},
      {windowsDir + kWorkBitmapName + ".old", false},
  };
  for (const Leftover& file : files) WriteFileBytes(file.Path, "left");
  // A folder of such a name is not a file a write left (nor is a folder "korvex.ini.new").
  const std::string folderOfOurName = ListFile() + ".76543210.korvex-new";
  CreateDirectoryA(folderOfOurName.c_str(), nullptr);

  KorvexProcess program(exe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  for (const Leftover& file : files) EXPECT_EQ(FileExists(file.Path), !file.Ours) << file.Path;
  EXPECT_NE(GetFileAttributesA(folderOfOurName.c_str()), INVALID_FILE_ATTRIBUTES);
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.WaitForExit());
  for (const Leftover& file : files) DeleteFileA(file.Path.c_str());
  RemoveDirectoryA(folderOfOurName.c_str());
}

}  // namespace
