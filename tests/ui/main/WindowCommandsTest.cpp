// The tray menu's window commands and the close button of the settings window: "Настройка..."
// closes an open About box and brings the settings window to the front, "О программе..."
// shows the box unless it is open, "Закрыть окно настроек" hides the window, which comes back
// at its place, and "Выход" ends the program through the close sequence.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/DeferredCall.h"
#include "support/DialogWatcher.h"
#include "support/UserInput.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "ui/about/AboutBoxSession.h"
#include "ui/about/HelpViewerRecorder.h"
#include "win/controls/Button.h"
#include "win/controls/Menus.h"
#include "win/controls/SpeedButton.h"
#include "win/window/Application.h"

namespace {

std::function<bool()> BoxIsActive(TAboutBox& box) {
  return [&box] { return box.Modal() && GetActiveWindow() == box.Handle(); };
}

// The requests for the viewer to quit: the last step of the close sequence.
size_t QuitRequests(const HelpViewerRecorder& viewer) {
  size_t count = 0;
  for (const HelpRequest& request : viewer.Requests()) count += request.Command == HELP_QUIT;
  return count;
}

}  // namespace

TEST(WindowCommands, SetupWithTheAboutBoxOpenClosesItAndBringsTheSettingsWindowToTheFront) {
  for (const bool shownBefore : {false, true}) {
    SCOPED_TRACE(shownBefore ? "settings window shown before" : "settings window hidden before");
    AboutBoxSession session;
    TFormMain& main = session.Main();
    TAboutBox& box = session.Box();
    if (shownBefore) main.MenuSetupClick(nullptr);
    bool stillModalAfterHandler = false;
    const int result = ShowModalWith(box, {BoxIsActive(box), [&] {
                                             main.MenuSetupClick(nullptr);
                                             // The box's loop ends once this handler returns.
                                             stillModalAfterHandler = box.Modal();
                                             return true;
                                           }});
    EXPECT_TRUE(stillModalAfterHandler);
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(box.Modal());
    EXPECT_FALSE(IsWindowVisible(box.Handle()));
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == main.Handle(); }));
    EXPECT_FALSE(IsIconic(main.Handle()));
  }
}

TEST(WindowCommands, AboutShowsTheBoxModallyAndDoesNothingWhileItIsOpen) {
  AboutBoxSession session;
  TFormMain& main = session.Main();
  TAboutBox& box = session.Box();
  main.MenuSetupClick(nullptr);
  DialogWatcher errorBox("Solvanta' Tapestrel");
  bool returnedAtOnce = false;
  bool stillTheSameShowing = false;
  TestSteps steps = {BoxIsActive(box), [&] {
                       EXPECT_FALSE(IsWindowEnabled(main.Handle())) << "the settings window waits for the box";
                       main.MenuAboutClick(nullptr);  // the second choice while the box is open
                       returnedAtOnce = true;
                       stillTheSameShowing = box.Modal() && IsWindowVisible(box.Handle());
                       return true;
                     }};
  RunSteps(Then(steps, ClickSteps(box.OKButton->Handle())), [&] {
    ADD_FAILURE() << "the About box was not closed";
    box.ModalResult = mrCancel;
  });
  EndModalShowingWithin(box);
  main.MenuAboutClick(nullptr);  // returns when the box is closed
  CancelDeferredCalls();
  EXPECT_TRUE(returnedAtOnce);
  EXPECT_TRUE(stillTheSameShowing);
  EXPECT_FALSE(box.Modal());
  EXPECT_FALSE(IsWindowVisible(box.Handle()));
  EXPECT_TRUE(IsWindowEnabled(main.Handle()));
  EXPECT_EQ(box.ModalResult, mrOk);
  EXPECT_EQ(errorBox.Count(), 0u) << "no error box";
}

TEST(WindowCommands, CloseButtonHidesTheWindowAndSetupShowsItAgainAtItsPlace) {
  HelpViewerRecorder viewer;
  AboutBoxSession session;
  TFormMain& main = session.Main();
  main.MenuSetupClick(nullptr);
  ASSERT_TRUE(IsWindowVisible(main.Handle()));
  // The user moves the window away from the centre, closes it and asks for it again.
  SetWindowPos(main.Handle(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(PumpMessagesUntil([&] { return main.Left() == 40 && main.Top() == 30; }));
  const RECT before = WindowRectOf(main.Handle());
  main.ButtonCloseClick(nullptr);
  EXPECT_FALSE(IsWindowVisible(main.Handle()));
  EXPECT_TRUE(IsWindow(main.Handle()));
  EXPECT_FALSE(TakeQuitRequest()) << "hiding never ends the program";
  EXPECT_EQ(QuitRequests(viewer), 0u) << "hiding runs no close sequence";
  main.MenuSetupClick(nullptr);
  EXPECT_TRUE(IsWindowVisible(main.Handle()));
  const RECT after = WindowRectOf(main.Handle());
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == main.Handle(); }));
}

TEST(WindowCommands, ExitEndsTheProgramThroughTheCloseSequence) {
  struct Case {
    const char* Situation;
    std::function<void(TFormMain&)> Before;
  };
  const std::vector<Case> cases = {
      {"settings window hidden", [](TFormMain&) {}},
      {"settings window shown", [](TFormMain& main) { main.MenuSetupClick(nullptr); }},
      {"settings window shown and hidden again",
       [](TFormMain& main) {
         main.MenuSetupClick(nullptr);
         main.ButtonCloseClick(nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Situation);
    HelpViewerRecorder viewer;
    AboutBoxSession session;
    TFormMain& main = session.Main();
    c.Before(main);
    main.MenuExitClick(nullptr);
    // The close sequence ran to its last step, and the message loop is asked to end.
    ASSERT_EQ(QuitRequests(viewer), 1u);
    const HelpRequest quit = viewer.Requests().back();
    EXPECT_EQ(quit.Owner, main.Handle());
    EXPECT_FALSE(quit.HasFile);
    EXPECT_TRUE(TakeQuitRequest());
  }
}

TEST(WindowCommands, ExitWhileTheAboutBoxIsOpenEndsItsShowingAndTheProgram) {
  HelpViewerRecorder viewer;
  AboutBoxSession session;
  TFormMain& main = session.Main();
  TAboutBox& box = session.Box();
  const int result = ShowModalWith(box, {BoxIsActive(box), [&] {
                                           main.MenuExitClick(nullptr);
                                           return true;
                                         }});
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(IsWindowVisible(box.Handle()));
  EXPECT_EQ(QuitRequests(viewer), 1u);
  EXPECT_TRUE(TakeQuitRequest()) << "the box's loop hands the quit request on to the program's";
}

TEST(WindowCommands, StartStopClicksTheStartStopButton) {
  AboutBoxSession session;
  TFormMain& main = session.Main();
  if (!main.ButtonStartStop || !main.MenuStartStop) GTEST_SKIP() << "needs the settings window's controls";
  // The button's own handler runs, as for a user's click: it switches both captions.
  for (const char* after : {"Стоп", "Старт"}) {
    SCOPED_TRACE(after);
    main.MenuStartStopClick(nullptr);
    EXPECT_EQ(main.ButtonStartStop->Caption(), after);
    EXPECT_EQ(main.MenuStartStop->Caption(), main.ButtonStartStop->Caption());
  }
}
