// Help as the viewer receives it: the help button asks for the contents, F1 in the settings
// window for topic 10001, and the file is the settings window's own while it was the last
// form to have the focus, else the full path in the program's folder. With the compiled help
// beside the program the same requests open the HTML Help viewer instead, and the close
// sequence closes it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/DeferredCall.h"
#include "support/DialogWatcher.h"
#include "support/HelpViewerWindow.h"
#include "support/UserInput.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "ui/about/AboutBoxSession.h"
#include "ui/about/HelpViewerRecorder.h"
#include "win/controls/Button.h"
#include "win/controls/SpeedButton.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"

namespace {

std::string FullHelpPath() { return TestProgramDirectory() + "korvex.hlp"; }
std::string CompiledHelpPath() { return TestProgramDirectory() + "korvex.chm"; }

// The build's compiled help beside the test program for as long as it lives.
class CompiledHelpBesideProgram {
public:
  CompiledHelpBesideProgram() {
    // The copy keeps the build's file attributes, read-only among them.
    SetFileAttributesA(CompiledHelpPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    FCopied = CopyFileA(BuiltHelpFile().c_str(), CompiledHelpPath().c_str(), FALSE) &&
              SetFileAttributesA(CompiledHelpPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  // The viewer holds the file open while it shows it.
  ~CompiledHelpBesideProgram() {
    while (HWND viewer = HelpViewerOf(GetCurrentProcessId())) SendMessageA(viewer, WM_CLOSE, 0, 0);
    SetFileAttributesA(CompiledHelpPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(CompiledHelpPath().c_str());
  }
  CompiledHelpBesideProgram(const CompiledHelpBesideProgram&) = delete;
  CompiledHelpBesideProgram& operator=(const CompiledHelpBesideProgram&) = delete;
  bool Copied() const { return FCopied; }

private:
  bool FCopied = false;
};

HWND OwnHelpViewer() { return HelpViewerOf(GetCurrentProcessId()); }

// Any box shown now in this process or another (the WinHelp viewer's own message).
HWND ShownBox() {
  return FirstTopLevelWindow([](HWND window) { return IsWindowOfClass(window, "#32770") && IsWindowVisible(window); });
}

bool ActivateSettingsWindow(TFormMain& main) {
  main.Show();
  return PumpMessagesUntil([&] { return GetActiveWindow() == main.Handle() && Application.ActiveForm() == &main; });
}

// Shows the About box, lets it take the focus, and closes it.
void ShowAndCloseAboutBox(TAboutBox& box) {
  ShowModalWith(box, {[&] { return GetActiveWindow() == box.Handle(); },
                      [&] {
                        box.ModalResult = mrOk;
                        return true;
                      }});
}

BOOL CALLBACK CollectShownWindow(HWND child, LPARAM param) {
  if (IsWindowVisible(child) && IsWindowEnabled(child)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
  return TRUE;
}

}  // namespace

TEST(Help, ApplicationHelpFileIsTheFullPathInTheProgramFolder) {
  AboutBoxSession session;
  EXPECT_EQ(Application.HelpFile, WideOfAnsi(FullHelpPath()));
  EXPECT_EQ(Application.HtmlHelpFile, WideOfAnsi(CompiledHelpPath()));
  EXPECT_EQ(session.Main().HelpFile, "korvex.hlp");
  EXPECT_EQ(session.Main().HelpContext, 10001);
  EXPECT_TRUE(session.Box().HelpFile.empty());
  EXPECT_EQ(session.Box().HelpContext, 0);
}

TEST(Help, ButtonShowsTheContentsOfTheFileOfTheFormThatLastHadTheFocus) {
  HelpViewerRecorder viewer;
  AboutBoxSession session;
  TFormMain& main = session.Main();
  struct Step {
    const char* Situation;
    std::function<void()> Before;
    std::string File;
  };
  const std::vector<Step> steps = {
      {"the settings window never had the focus", [] {}, FullHelpPath()},
      {"the settings window is active", [&] { ASSERT_TRUE(ActivateSettingsWindow(main)); }, "korvex.hlp"},
      {"the settings window was hidden again", [&] { main.ButtonCloseClick(nullptr); }, "korvex.hlp"},
      {"the About box had the focus last", [&] { ShowAndCloseAboutBox(session.Box()); }, FullHelpPath()},
      {"the settings window is active again", [&] { ASSERT_TRUE(ActivateSettingsWindow(main)); }, "korvex.hlp"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Situation);
    step.Before();
    viewer.Clear();
    main.ButtonHelpClick(nullptr);
    const std::vector<HelpRequest> requests = viewer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Command, static_cast<UINT>(HELP_FINDER));
    EXPECT_EQ(requests[0].Data, 0u);
    EXPECT_EQ(requests[0].File, step.File);
    EXPECT_EQ(requests[0].Owner, main.Handle());
  }
}

TEST(Help, MenuItemWithTheWindowHiddenDoesWhatTheHelpButtonDoes) {
  HelpViewerRecorder viewer;
  AboutBoxSession session;
  TFormMain& main = session.Main();
  if (!main.ButtonHelp) GTEST_SKIP() << "needs the settings window's controls";
  ASSERT_FALSE(IsWindowVisible(main.Handle()));
  main.ButtonHelp->Click();
  main.MenuHelpClick(nullptr);
  const std::vector<HelpRequest> requests = viewer.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].Command, static_cast<UINT>(HELP_FINDER));
  EXPECT_EQ(requests[1].Command, requests[0].Command);
  EXPECT_EQ(requests[1].Data, requests[0].Data);
  EXPECT_EQ(requests[1].File, requests[0].File);
  EXPECT_EQ(requests[1].Owner, requests[0].Owner);
}

TEST(Help, F1AsksForTopic10001WhereverTheFocusIsInTheSettingsWindow) {
  HelpViewerRecorder viewer;
  AboutBoxSession session;
  TFormMain& main = session.Main();
  ASSERT_TRUE(ActivateSettingsWindow(main));
  // Every window of the settings window that takes the focus, and the window itself.
  std::vector<HWND> places = {main.Handle()};
  EnumChildWindows(main.Handle(), CollectShownWindow, reinterpret_cast<LPARAM>(&places));
  int asked = 0;
  for (HWND place : places) {
    SetFocus(place);
    if (GetFocus() != place) continue;  // a window that takes no focus (a label, a group box)
    SCOPED_TRACE(GetDlgCtrlID(place));
    viewer.Clear();
    PressKey(VK_F1);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !viewer.Requests().empty(); }));
    // A timer comes only once no posted message or input is waiting: by then whatever else
    // the key made has been handled.
    bool settled = false;
    CallSoon([&] { settled = true; }, std::chrono::milliseconds(0));
    ASSERT_TRUE(PumpMessagesUntil([&] { return settled; }));
    ASSERT_EQ(viewer.Requests().size(), 1u) << "one key, one request";
    const HelpRequest request = viewer.Requests()[0];
    EXPECT_EQ(request.Command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(request.Data, 10001u);
    EXPECT_EQ(request.File, "korvex.hlp");
    EXPECT_EQ(request.Owner, main.Handle());
    ++asked;
  }
  EXPECT_GE(asked, 1);
}

TEST(Help, F1InTheAboutBoxAsksForNothing) {
  HelpViewerRecorder viewer;
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  // F1, then Enter: once Enter has closed the box, F1 has been handled before it.
  EXPECT_EQ(ShowModalWith(box, {[&] { return GetActiveWindow() == box.Handle(); },
                                [] {
                                  PressKey(VK_F1);
                                  PressKey(VK_RETURN);
                                  return true;
                                }}),
            mrOk);
  EXPECT_TRUE(viewer.Requests().empty());
}

TEST(Help, TheViewerIsAskedForTheProgramsHelpFileAndQuitsAtClose) {
  // No stand-in here: WinHelpA starts the viewer of the system, which says that it cannot
  // find the file it was given (the help file is not part of the build). It is answered No.
  DialogWatcher missingFile("ОШИБКА", IDNO, 0);
  AboutBoxSession session;
  TFormMain& main = session.Main();
  main.ButtonHelpClick(nullptr);
  ASSERT_TRUE(missingFile.WaitForCount(1));
  EXPECT_NE(missingFile.Seen()[0].Text.find("korvex.hlp"), std::string::npos) << missingFile.Seen()[0].Text;
  ASSERT_TRUE(PumpMessagesUntil([] { return FindWindowA("MS_WINHELP", nullptr) != nullptr; }));
  // The close sequence tells the viewer to quit.
  main.MenuExitClick(nullptr);
  EXPECT_TRUE(TakeQuitRequest());
  EXPECT_TRUE(PumpMessagesUntil([] { return FindWindowA("MS_WINHELP", nullptr) == nullptr; }));
}

// The page each request opens is seen through the real program (HelpProgramTest.cpp).
TEST(Help, WithTheCompiledHelpBesideTheProgramTheRequestsOpenItsViewerAndTheCloseClosesIt) {
  CompiledHelpBesideProgram help;
  ASSERT_TRUE(help.Copied()) << BuiltHelpFile();
  HelpViewerRecorder winHelp;
  AboutBoxSession session;
  TFormMain& main = session.Main();
  struct Request {
    const char* Situation;
    std::function<void()> Ask;
  };
  const std::vector<Request> requests = {
      {"the help button, the settings window never shown", [&] { main.ButtonHelpClick(nullptr); }},
      {"the tray menu's item", [&] { main.MenuHelpClick(nullptr); }},
      {"F1 in the settings window",
       [&] {
         ASSERT_TRUE(ActivateSettingsWindow(main));
         PressKey(VK_F1);
       }},
      {"the help button, the settings window active", [&] { main.ButtonHelpClick(nullptr); }},
  };
  for (const Request& request : requests) {
    SCOPED_TRACE(request.Situation);
    request.Ask();
    HWND viewer = nullptr;
    ASSERT_TRUE(PumpMessagesUntil([&] { return (viewer = OwnHelpViewer()) != nullptr || ShownBox(); },
                                  std::chrono::seconds(20)));
    ASSERT_EQ(ShownBox(), nullptr) << TextOf(ShownBox());
    EXPECT_EQ(ContentsTopics(viewer).size(), 7u);
    SendMessageA(viewer, WM_CLOSE, 0, 0);
    ASSERT_EQ(OwnHelpViewer(), nullptr);
  }
  EXPECT_TRUE(winHelp.Requests().empty()) << "WinHelp was asked too";

  // The close sequence closes the viewer, and asks nothing of WinHelp.
  main.ButtonHelpClick(nullptr);
  ASSERT_NE(OwnHelpViewer(), nullptr);
  main.MenuExitClick(nullptr);
  EXPECT_TRUE(TakeQuitRequest());
  EXPECT_EQ(OwnHelpViewer(), nullptr) << "the viewer is still open";
  EXPECT_TRUE(winHelp.Requests().empty());
}
