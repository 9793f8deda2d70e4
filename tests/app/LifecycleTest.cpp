// The start sequence of the main window, run in the test program as the program runs it.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "support/DeferredCall.h"
#include "support/DialogWatcher.h"
#include "support/FormMainProbe.h"
#include "support/MainFormSession.h"
#include "support/ProgramPlaces.h"
#include "support/StoredSettings.h"
#include "support/WineTestSupport.h"
#include "ui/about/AboutBox.h"
#include "win/controls/Menus.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"

namespace {

// A missing key or value reads as REG_NONE with no bytes, so a test can tell it from a stored zero
// or an empty text.
struct StoredValue {
  DWORD Type = REG_NONE;
  std::string Bytes;
};

StoredValue ReadStored(const char* name) {
  StoredValue value;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKorvexKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  // The first query passes no buffer and gives only the type and size; the second fills the bytes.
  // For REG_SZ the size includes the terminating zero, so a stored empty text reads as one zero
  // byte.
  if (RegQueryValueExA(key, name, nullptr, &value.Type, nullptr, &size) == ERROR_SUCCESS) {
    value.Bytes.resize(size);
    RegQueryValueExA(key, name, nullptr, &value.Type, reinterpret_cast<BYTE*>(value.Bytes.data()), &size);
  } else {
    value.Type = REG_NONE;
  }
  RegCloseKey(key);
  return value;
}

// The four bytes as they lie in memory, low byte first: Dword(30) is 1E 00 00 00.
std::string Dword(int v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

class LifecycleTest : public testing::Test {
protected:
  // Runs before the test body, so settings or a list file that a test needs must be written there,
  // ahead of its MainFormSession.
  void SetUp() override {
    DeleteSolvantaKey();
    RemoveListFile();
  }
};

}  // namespace

TEST_F(LifecycleTest, AFirstStartCreatesTheSettingsKeyWithItsDefaults) {
  MainFormSession session;
  struct Expected {
    const char* name;
    DWORD type;
    std::string bytes;
  };
  const std::vector<Expected> expected = {
      {"ViewWall", REG_DWORD, Dword(1)},  {"WallNumber", REG_SZ, std::string(1, '\0')},
      {"Timer", REG_DWORD, Dword(0)},     {"Hour", REG_DWORD, Dword(0)},
      {"Minute", REG_DWORD, Dword(30)},   {"Second", REG_DWORD, Dword(0)},
      {"CycleMode", REG_DWORD, Dword(0)}, {"LeftButton", REG_DWORD, Dword(0)},
      {"OnStart", REG_DWORD, Dword(0)},   {"Loading", REG_DWORD, Dword(0)},
  };
  for (const Expected& e : expected) {
    const StoredValue stored = ReadStored(e.name);
    EXPECT_EQ(stored.Type, e.type) << e.name;
    EXPECT_EQ(stored.Bytes, e.bytes) << e.name;
  }
}

TEST_F(LifecycleTest, AnExistingSettingsKeyIsNotReset) {
  StoreSettings({{"Minute", 45}});

  MainFormSession session;
  EXPECT_EQ(ReadStored("Minute").Bytes, Dword(45));
  // Only "Minute" was stored, so an absent "ViewWall" shows that the start did not fill in
  // defaults beside it.
  EXPECT_EQ(ReadStored("ViewWall").Type, static_cast<DWORD>(REG_NONE));
}

TEST_F(LifecycleTest, TheStartKnowsItsDirectoriesAndHelpFileAndStaysHidden) {
  MainFormSession session;
  TFormMain& form = session.Form();

  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  EXPECT_EQ(FormMainProbe::WindowsDir(form), std::string(windows) + "\\");
  EXPECT_EQ(FormMainProbe::ProgramDir(form), WideOfAnsi(TestProgramDirectory()));
  EXPECT_EQ(Application.HelpFile, WideOfAnsi(TestProgramDirectory() + "korvex.hlp"));
  EXPECT_EQ(Application.MainForm(), &form);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(form.PictureCount(), 0);
  EXPECT_EQ(FormMainProbe::CurrentIndex(form), -1);
}

TEST_F(LifecycleTest, TheCloseQueryAlwaysAgrees) {
  MainFormSession session;
  // Asked twice in one session, since a first query must not make a later one refuse.
  EXPECT_TRUE(session.Form().CloseQuery());
  EXPECT_TRUE(session.Form().CloseQuery());
}

TEST_F(LifecycleTest, TrayCommandsDuringAStartUpBoxAreSafe) {
  // The current picture is missing and the wallpaper changes at start: the start-up error box
  // is open inside the start, before the About box exists, while the tray menu works.
  const std::string missing = TestProgramDirectory() + "missing.bmp";
  WriteListFile("[Files]\r\n" + missing + "=0\r\n");
  StoreSettings({{"Loading", 1}}, missing);
  ASSERT_EQ(AboutBox, nullptr);

  std::atomic<bool> commandsDone{false};
  DialogWatcher errorBox("Solvanta' Tapestrel");
  // Keeps the box open until the commands are done, but for 20 seconds at most, so a command that
  // fails ends in a failed check and not in a hang.
  errorBox.SetBeforeAnswer([&](HWND) { HoldOpenUntil([&] { return commandsDone.load(); }, std::chrono::seconds(20)); });
  bool windowShown = false;
  // Queued before the session exists, because the start inside its constructor waits on the error
  // box; the call has to run while that box is open.
  CallSoon([&] {
    FormMain->MenuAbout->Click();
    FormMain->MenuSetup->Click();
    // Read before Hide() takes the window away again. The flag below is set last, so it stays
    // false if an earlier command throws.
    windowShown = IsWindowVisible(FormMain->Handle()) != FALSE;
    FormMain->Hide();
    commandsDone = true;
  });
  MainFormSession session;
  // The queued call holds references to this test's locals, so none may stay pending past this
  // point.
  CancelDeferredCalls();
  EXPECT_EQ(errorBox.Count(), 1u);
  EXPECT_TRUE(commandsDone) << "a tray command failed while the start-up box was open";
  EXPECT_TRUE(windowShown);
  RemoveListFile();
}
