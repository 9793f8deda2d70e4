// What the tray icon component sends to the shell, and what Wine's notification area then
// holds.

#include <gtest/gtest.h>

#include "support/DialogWatcher.h"
#include "support/WineTestSupport.h"
#include "ui/upTrayIcon/TrayIconTestSupport.h"
#include "win/window/Application.h"

namespace {

class TrayIconShell : public testing::Test {
protected:
  void SetUp() override { ResetApplicationWindow(); }
  void TearDown() override { ResetApplicationWindow(); }

  // A member is built before SetUp and outlives the forms local to a test, so it sees the calls
  // made during loading as well as those made when a form is destroyed.
  ShellNotifyRecorder FRecorder;
};

TEST_F(TrayIconShell, LoadingAddsTheIconOnceTheDescriptionIsRead) {
  auto form = LoadTrayForm();
  HWND window = TrayIconProbe::Window(*form->TrayIcon);
  const auto calls = FRecorder.CallsFor(window);
  ExpectFirstFormRecords(calls);
  // The icon and the hint arrive while loading, for an icon the shell does not have yet.
  ASSERT_EQ(calls.size(), 3u);
  // The shell refuses to modify an icon it does not know, so the first two calls fail. That does
  // no harm, because the add that follows carries both the image and the tip.
  EXPECT_EQ(calls[0].Message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_FALSE(calls[0].Result);
  EXPECT_EQ(calls[1].Message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_FALSE(calls[1].Result);
  EXPECT_EQ(calls[2].Message, static_cast<DWORD>(NIM_ADD));
  EXPECT_TRUE(calls[2].Result);
  EXPECT_EQ(calls[2].Tip, "Solvanta' Tapestrel");
  EXPECT_EQ(calls[2].Icon, form->TrayIcon->Icon()->Handle());
  EXPECT_NE(calls[2].Icon, nullptr);
  EXPECT_TRUE(IconInTray(window));
  // The description's options include hiding the application, so adding the icon hides its window
  // too.
  EXPECT_FALSE(ApplicationWindowVisible());
}

TEST_F(TrayIconShell, HintIsCutToSixtyThreeCharacters) {
  struct Case {
    std::string Hint;
    std::string Kept;
  };
  const std::string sixtyThree(63, 'a');
  // The tip field of the first record version has 64 characters, one of them for the closing zero,
  // which leaves 63. A hint of 63 passes whole, one of 64 loses its last character, and one of 200
  // keeps its first 63.
  const Case cases[] = {
      {"", ""},
      {"Solvanta' Tapestrel", "Solvanta' Tapestrel"},
      {sixtyThree, sixtyThree},
      {sixtyThree + "b", sixtyThree},
      {std::string(200, 'c'), std::string(63, 'c')},
      {"Смена обоев", "Смена обоев"},
  };
  auto form = LoadTrayForm();
  HWND window = TrayIconProbe::Window(*form->TrayIcon);
  // At run time nothing is shown about a long hint.
  DialogWatcher boxes(Application.Title());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hint);
    // Cleared for each case so that one write can be matched with exactly one call. The third and
    // fourth cases end in the same text, and the shell is still told both times.
    FRecorder.Clear();
    form->TrayIcon->SetHint(c.Hint);
    EXPECT_EQ(form->TrayIcon->Hint(), c.Kept);
    const auto calls = FRecorder.CallsFor(window);
    ASSERT_EQ(calls.size(), 1u);
    ExpectFirstFormRecords(calls);
    EXPECT_EQ(calls[0].Message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(calls[0].Tip, c.Kept);
    EXPECT_TRUE(calls[0].Result);
  }
  // A box would have its chance to appear while messages are handled, so they are processed before
  // the count is read.
  Application.ProcessMessages();
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(TrayIconShell, LongHintInADesignerIsCutWithAMessage) {
  TComponent owner(nullptr);
  TupTrayIcon& tray = TComponent::Create<TupTrayIcon>(owner);
  // Must come before the hint is written, since the same write at run time cuts the text without a
  // message.
  tray.SetDesigning(true);
  DialogWatcher boxes(Application.Title());
  // The shortest text that is too long: 64 characters, of which 63 are kept.
  tray.SetHint(std::string(64, 'x'));
  ASSERT_TRUE(boxes.WaitForCount(1));
  EXPECT_EQ(boxes.Seen()[0].Text, "Hint cannot be longer than 63 characters. Text will be truncated.");
  EXPECT_EQ(tray.Hint(), std::string(63, 'x'));
  // A designer never talks to the shell.
  EXPECT_TRUE(FRecorder.CallsFor(TrayIconProbe::Window(tray)).empty());
}

TEST_F(TrayIconShell, WritingActiveRemovesAndAddsTheIcon) {
  auto form = LoadTrayForm();
  TupTrayIcon& tray = *form->TrayIcon;
  HWND window = TrayIconProbe::Window(tray);
  ASSERT_TRUE(IconInTray(window));

  // Drops the calls made while loading, so that the two counted below come from writing Active.
  FRecorder.Clear();
  tray.SetActive(false);
  EXPECT_FALSE(IconInTray(window));
  // Removing the icon gives the application window back, or the program would have neither an icon
  // nor a button.
  EXPECT_TRUE(ApplicationWindowVisible());
  // The window's visibility changes at once, but the taskbar follows in its own time and has to be
  // waited for.
  EXPECT_TRUE(PumpMessagesUntil([] { return TaskbarShowsButtonFor(Application.Handle()); }));

  tray.SetHint("Пауза");  // inactive: the shell hears nothing
  tray.SetActive(true);
  EXPECT_TRUE(IconInTray(window));
  EXPECT_FALSE(ApplicationWindowVisible());
  EXPECT_TRUE(PumpMessagesUntil([] { return !TaskbarShowsButtonFor(Application.Handle()); }));

  const auto calls = FRecorder.CallsFor(window);
  ExpectFirstFormRecords(calls);
  // Exactly two calls, so the hint written between them sent nothing.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(calls[1].Message, static_cast<DWORD>(NIM_ADD));
  // The icon comes back as it is now, with the hint written while it was away.
  EXPECT_EQ(calls[1].Tip, "Пауза");
  EXPECT_EQ(calls[1].Icon, tray.Icon()->Handle());
}

TEST_F(TrayIconShell, ActiveWithoutHidingKeepsTheApplicationWindow) {
  // Without tioHideAppToTray the icon and the application window are shown side by side.
  auto form = LoadTrayForm([](TTrayTestForm& f) { f.TrayIcon->SetOptions({tioHideIconWhenRestored}); });
  EXPECT_TRUE(IconInTray(TrayIconProbe::Window(*form->TrayIcon)));
  EXPECT_TRUE(ApplicationWindowVisible());
}

TEST_F(TrayIconShell, NewIconGoesToTheShellAtOnce) {
  auto form = LoadTrayForm();
  TupTrayIcon& tray = *form->TrayIcon;
  HWND window = TrayIconProbe::Window(tray);
  FRecorder.Clear();
  TIcon other;
  // LoadIcon returns a shared system icon that must not be destroyed. The copy can be handed to a
  // TIcon.
  other.SetHandle(CopyIcon(LoadIconA(nullptr, IDI_WARNING)));
  tray.SetIcon(&other);
  // A null icon empties the component's image and is still reported to the shell, as a change to
  // no image.
  tray.SetIcon(nullptr);
  const auto calls = FRecorder.CallsFor(window);
  ExpectFirstFormRecords(calls);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_NE(calls[0].Icon, nullptr);
  EXPECT_NE(calls[0].Icon, other.Handle());  // a copy of its own
  EXPECT_TRUE(calls[0].Result);
  EXPECT_EQ(calls[1].Icon, nullptr);
  EXPECT_TRUE(tray.Icon()->Empty());
}

TEST_F(TrayIconShell, DestroyingTheComponentRemovesTheIcon) {
  auto form = LoadTrayForm();
  // Read before the form is destroyed, since the component cannot be asked afterwards.
  HWND window = TrayIconProbe::Window(*form->TrayIcon);
  ASSERT_TRUE(IconInTray(window));
  FRecorder.Clear();
  form.reset();
  const auto calls = FRecorder.CallsFor(window);
  ExpectFirstFormRecords(calls);
  // One call only: the icon is removed once, with no change sent before it.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_TRUE(calls[0].Result);
  EXPECT_FALSE(IconInTray(window));
  EXPECT_FALSE(IsWindow(window));  // the hidden window went with the component
}

TEST_F(TrayIconShell, ComponentMadeByCodeAddsAWholeIcon) {
  // Nothing loads it, so only writing Active brings the icon to the shell.
  TTrayTestForm form(nullptr);
  form.Construct();
  TupTrayIcon& tray = TComponent::Create<TupTrayIcon>(form);
  HWND window = TrayIconProbe::Window(tray);
  tray.SetHint("Made by code");
  tray.Icon()->LoadFromResourceName(Application.Instance(), "MAINICON");
  // Unlike a component that is being loaded, this one sends nothing for its hint and image while
  // it is inactive.
  EXPECT_TRUE(FRecorder.CallsFor(window).empty());
  tray.SetActive(true);
  const auto calls = FRecorder.CallsFor(window);
  ExpectFirstFormRecords(calls);
  // One add carries the hint and the image set earlier, so no change has to follow it.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(calls[0].Tip, "Made by code");
  EXPECT_EQ(calls[0].Icon, tray.Icon()->Handle());
  EXPECT_TRUE(IconInTray(window));
  // The tray icon is destroyed on its own while its form lives on, and must still take its icon
  // out of the tray.
  form.DestroyComponent(tray);
  ExpectFirstFormRecords(FRecorder.CallsFor(window));
  EXPECT_FALSE(IconInTray(window));
}

TEST_F(TrayIconShell, RestartedTaskbarGetsTheIconBack) {
  // Registering the same name gives the same message number everywhere in the session, so this is
  // the number the component listens for.
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  auto form = LoadTrayForm();
  TupTrayIcon& tray = *form->TrayIcon;
  HWND window = TrayIconProbe::Window(tray);
  ASSERT_TRUE(IconInTray(window));

  // Explorer went away with the icon and came back: it tells every top-level window.
  NOTIFYICONDATAA lost{};
  lost.cbSize = NOTIFYICONDATAA_V1_SIZE;
  lost.hWnd = window;
  // The icon is deleted behind the component's back, so the component still takes itself for
  // active, as it would after a real restart.
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &lost));
  // Cleared after the deletion above, so that only the component's answer to the broadcast is
  // looked at.
  FRecorder.Clear();
  // A broadcast goes to top-level windows even when they are hidden, which is how it reaches the
  // icon's window.
  PostMessageA(HWND_BROADCAST, taskbarCreated, 0, 0);
  EXPECT_TRUE(PumpMessagesUntil([&] { return IconInTray(window); }));
  const auto calls = FRecorder.CallsFor(window);
  ExpectFirstFormRecords(calls);
  ASSERT_FALSE(calls.empty());
  // The last call must be an add. Whether others came before it is left open.
  EXPECT_EQ(calls.back().Message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(calls.back().Tip, "Solvanta' Tapestrel");

  // An icon that was taken away on purpose stays away.
  tray.SetActive(false);
  FRecorder.Clear();
  PostMessageA(HWND_BROADCAST, taskbarCreated, 0, 0);
  // The broadcast has to be handled before the silence means anything; without this the checks
  // would pass too early.
  PumpPostedMessages();
  EXPECT_TRUE(FRecorder.CallsFor(window).empty());
  EXPECT_FALSE(IconInTray(window));
}

}  // namespace
