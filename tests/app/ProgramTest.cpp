// The whole program as a user runs it: korvex.exe started in the test prefix, a second start,
// and the ways Windows and the user close it.

#include <gtest/gtest.h>

#include <string>

#include "support/DialogWatcher.h"
#include "support/KorvexProcess.h"
#include "support/WineTestSupport.h"

namespace {

const char kSettings[] = "Software\\Solvanta\\Korvex";
const char kProgramDir[] = "C:\\Program Files\\Solvanta\\";

std::string ListFile() { return std::string(kProgramDir) + "korvex.ini"; }

// A list of two pictures; the files need not exist for the list to load and save.
const char kList[] = "[Files]\r\nC:\\Pictures\\sea.jpg=0\r\nC:\\Pictures\\wood.bmp=1\r\n";

class ProgramTest : public testing::Test {
protected:
  void SetUp() override {
    DeleteUserKey("Software\\Solvanta");
    FExe = KorvexProcess::Install(kProgramDir);
    SetFileAttributesA(ListFile().c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteFileBytes(ListFile(), kList);
  }
  std::string FExe;
};

std::string RegistrySnapshot() {
  std::string snapshot;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &key) != ERROR_SUCCESS) return snapshot;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD nameSize = sizeof(name), type = 0, size = 0;
    BYTE data[1024];
    size = sizeof(data);
    if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    snapshot += std::string(name) + "=" + std::to_string(type) + ":" +
                std::string(reinterpret_cast<char*>(data), size) + ";";
  }
  RegCloseKey(key);
  return snapshot;
}

}  // namespace

TEST_F(ProgramTest, StartsAndStaysRunningWithNoWindowShown) {
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(IsWindowVisible(main));
  EXPECT_TRUE(program.Running());
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result), 0);
}

TEST_F(ProgramTest, ASecondStartWarnsEndsByItselfAndWritesNothing) {
  KorvexProcess first(FExe);
  ASSERT_NE(first.WaitForMainWindow(), nullptr);
  const std::string listBefore = ReadFileBytes(ListFile());
  const std::string settingsBefore = RegistrySnapshot();

  DialogWatcher watcher("Предупреждение", IDOK, 0);
  KorvexProcess second(FExe);
  ASSERT_TRUE(watcher.WaitForCount(1, std::chrono::seconds(20)));
  const SeenDialog warning = watcher.Seen().front();
  EXPECT_EQ(warning.Text, "Solvanta Tapestrel\rУже запущен");
  EXPECT_EQ(warning.Buttons.size(), 1u);
  EXPECT_EQ(warning.OwnerClass, "TFormMain");
  EXPECT_EQ(warning.OwnerProcess, second.Id());

  ASSERT_TRUE(second.WaitForExit());
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_EQ(ReadFileBytes(ListFile()), listBefore);
  EXPECT_EQ(RegistrySnapshot(), settingsBefore);
  EXPECT_EQ(watcher.Count(), 1u);

  EXPECT_TRUE(first.Running());
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutA(first.FindWindowOfClass("TFormMain"), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result),
            0);
}

TEST_F(ProgramTest, ACloseMessageRunsTheCloseSequenceAndEndsTheProgram) {
  for (const char* target : {"TFormMain", "TApplication"}) {
    SCOPED_TRACE(target);
    KorvexProcess program(FExe);
    ASSERT_NE(program.WaitForMainWindow(), nullptr);
    // The list was read at start; the close sequence writes it back.
    ASSERT_TRUE(DeleteFileA(ListFile().c_str()));
    PostMessageA(program.FindWindowOfClass(target), WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_EQ(ReadFileBytes(ListFile()), kList);
  }
}

TEST_F(ProgramTest, ACancelledShutDownThenAnExitRunsTheCloseSequenceTwice) {
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);

  ASSERT_TRUE(DeleteFileA(ListFile().c_str()));
  DWORD_PTR agreed = 0;
  ASSERT_NE(SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &agreed), 0);
  EXPECT_EQ(agreed, static_cast<DWORD_PTR>(TRUE));
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);

  // Another program cancelled the shut-down: the program keeps running.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(main, WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
  EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(300)));

  ASSERT_TRUE(DeleteFileA(ListFile().c_str()));
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);
}

TEST_F(ProgramTest, AConfirmedEndOfSessionEndsTheProgram) {
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  DWORD_PTR agreed = 0;
  SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &agreed);
  PostMessageA(main, WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(program.WaitForExit());
}
