// The real program with its compiled help beside it, as the setup and the archive leave it:
// each way a user asks for help opens the HTML Help viewer on the right topic, with no box
// of any kind, and "Выход" closes the viewer with the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/DialogWatcher.h"
#include "support/HelpViewerWindow.h"
#include "support/KorvexProcess.h"
#include "support/MouseInput.h"
#include "support/ScreenCapture.h"
#include "support/UserInput.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"

namespace {

// The page the help's contents open on, and the settings window's topic (context 10001).
const char kContentsPage[] = "/index.htm";
const char kSettingsPage[] = "/settings.htm";
const std::vector<std::string> kContents = {
    "Что делает программа",       "Список картинок и режимы",        "Таймер и порядок смены", "Значок и его меню",
    "Старт при загрузке Windows", "Где хранятся список и настройки", "Окно настроек"};

HWND ShownWindowOf(DWORD process, const char* className) {
  return FirstTopLevelWindow([&](HWND window) {
    return ProcessOfWindow(window) == process && IsWindowOfClass(window, className) && IsWindowVisible(window);
  });
}

// Any box a program may show: a message box or a dialog of the system, in any process.
HWND ShownBox() {
  return FirstTopLevelWindow([](HWND window) {
    return IsWindowOfClass(window, "#32770") && IsWindowVisible(window) &&
           ProcessOfWindow(window) != GetCurrentProcessId();
  });
}

bool ChooseFromTrayMenu(const KorvexProcess& korvex, const std::vector<WORD>& keys) {
  MouseClickAt(FirstTrayIconCentre(), MouseButton::Right);
  if (!PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "#32768") != nullptr; })) return false;
  for (WORD key : keys) PressKey(key);
  PressKey(VK_RETURN);
  return PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "#32768") == nullptr; });
}

const std::vector<WORD> kHelp = {VK_DOWN, VK_DOWN};           // about, help
const std::vector<WORD> kExit = {VK_DOWN, VK_DOWN, VK_DOWN};  // about, help, exit
const std::vector<WORD> kSetup = {VK_UP};                     // the last item

// The settings window's tool buttons from the left: add, clear, delete, make current, help, close.
HWND HelpButtonOf(HWND settings) {
  HWND group = FindWindowExA(settings, nullptr, nullptr, " Список фоновых изображений: ");
  std::vector<HWND> buttons;
  for (HWND child = FindWindowExA(group, nullptr, "KorvexSpeedButton", nullptr); child;
       child = FindWindowExA(group, child, "KorvexSpeedButton", nullptr))
    buttons.push_back(child);
  std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) { return WindowRectOf(a).left < WindowRectOf(b).left; });
  return buttons.size() == 6 ? buttons[4] : nullptr;
}

// The program with the build's help beside it.
std::string InstallWithHelp(const std::string& folder) {
  const std::string program = KorvexProcess::Install(MakeTemporaryDirectory(folder));
  const std::string help = program.substr(0, program.find_last_of('\\') + 1) + "korvex.chm";
  if (!CopyFileA(BuiltHelpFile().c_str(), help.c_str(), FALSE)) ADD_FAILURE() << BuiltHelpFile();
  SetFileAttributesA(help.c_str(), FILE_ATTRIBUTE_NORMAL);
  return program;
}

HWND ShowSettingsWindow(const KorvexProcess& korvex) {
  HWND settings = nullptr;
  if (!ChooseFromTrayMenu(korvex, kSetup)) return nullptr;
  PumpMessagesUntil([&] {
    return (settings = ShownWindowOf(korvex.Id(), "TFormMain")) != nullptr && GetForegroundWindow() == settings;
  });
  return settings;
}

}  // namespace

TEST(HelpProgram, EachWayToTheHelpOpensTheViewerOnItsTopicAndTheExitClosesIt) {
  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  KorvexProcess korvex(InstallWithHelp("help-program"), {{"WINEDEBUG", "+ieframe"}});
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);

  struct EntryPoint {
    const char* Name;
    std::function<bool()> Ask;
    const char* Page;
  };
  HWND settings = nullptr;
  const std::vector<EntryPoint> entryPoints = {
      {"tray-menu", [&] { return ChooseFromTrayMenu(korvex, kHelp); }, kContentsPage},
      {"help-button",
       [&] {
         if (!(settings = ShowSettingsWindow(korvex))) return false;
         HWND button = HelpButtonOf(settings);
         if (!button) return false;
         MouseClickAt(MiddleOf(button));
         return true;
       },
       kContentsPage},
      {"f1",
       [&] {
         if (!(settings = ShowSettingsWindow(korvex))) return false;
         PressKey(VK_F1);
         return true;
       },
       kSettingsPage},
  };
  size_t opened = 0;
  for (const EntryPoint& entry : entryPoints) {
    SCOPED_TRACE(entry.Name);
    ASSERT_TRUE(entry.Ask());
    HWND viewer = nullptr;
    ASSERT_TRUE(PumpMessagesUntil([&] { return (viewer = HelpViewerOf(korvex.Id())) != nullptr || ShownBox(); },
                                  std::chrono::seconds(20)));
    ASSERT_EQ(ShownBox(), nullptr) << "a box came instead of the viewer: " << TextOf(ShownBox());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(PumpMessagesUntil([&] { return HelpPagesOpened().size() > opened; }));
    const std::vector<std::string> pages = HelpPagesOpened();
    ASSERT_EQ(pages.size(), opened + 1) << "one request, one page";
    EXPECT_EQ(pages.back(), entry.Page);
    opened = pages.size();
    EXPECT_EQ(ContentsTopics(viewer), kContents);
    SaveScreenPng(ArtefactsDirectory() + "help-viewer-" + entry.Name + ".png");
    EXPECT_EQ(ShownBox(), nullptr);
    PostMessageA(viewer, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpMessagesUntil([&] { return HelpViewerOf(korvex.Id()) == nullptr; }));
  }

  // The viewer open at "Выход" closes with the program.
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kHelp));
  ASSERT_TRUE(PumpMessagesUntil([&] { return HelpViewerOf(korvex.Id()) != nullptr; }, std::chrono::seconds(20)));
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kExit));
  ASSERT_TRUE(korvex.WaitForExit());
  EXPECT_EQ(korvex.ExitCode(), 0u);
  EXPECT_EQ(errorBox.Count(), 0u);
}

// Wine's library settings for korvex.exe: the HTML Help viewer's library is taken away while
// this lives, as on a system without it.
class ViewerLibraryTakenAway {
public:
  ViewerLibraryTakenAway() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
      FTaken = RegSetValueExA(key, "hhctrl.ocx", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1) == ERROR_SUCCESS;
      RegCloseKey(key);
    }
  }
  ~ViewerLibraryTakenAway() { RegDeleteKeyValueA(HKEY_CURRENT_USER, kKey, "hhctrl.ocx"); }
  ViewerLibraryTakenAway(const ViewerLibraryTakenAway&) = delete;
  ViewerLibraryTakenAway& operator=(const ViewerLibraryTakenAway&) = delete;
  bool Taken() const { return FTaken; }

private:
  static constexpr char kKey[] = "Software\\Wine\\AppDefaults\\korvex.exe\\DllOverrides";
  bool FTaken = false;
};

// A system without the HTML Help viewer's library: the request ends in the error box, and the
// program still ends at "Выход", with nothing left to close.
TEST(HelpProgram, WithoutTheViewersLibraryTheRequestEndsInTheErrorBoxAndTheExitStillEndsTheProgram) {
  ViewerLibraryTakenAway noViewer;
  ASSERT_TRUE(noViewer.Taken());
  KorvexProcess korvex(InstallWithHelp("help-program-no-viewer"));
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, korvex.Id());
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kHelp));
  ASSERT_TRUE(errorBox.WaitForCount(1));
  EXPECT_NE(errorBox.Seen()[0].Text.find("hhctrl.ocx"), std::string::npos) << errorBox.Seen()[0].Text;
  EXPECT_EQ(HelpViewerOf(korvex.Id()), nullptr);

  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kExit));
  EXPECT_TRUE(korvex.WaitForExit()) << "the close failed";
  EXPECT_EQ(korvex.ExitCode(), 0u);
  EXPECT_EQ(errorBox.Count(), 1u);
}
