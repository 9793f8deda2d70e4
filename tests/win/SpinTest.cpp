// Spin edits on a form on the screen: typing, the arrows, and the range on leaving the field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DialogWatcher.h"
#include "support/ControlInput.h"
#include "win/HostForm.h"
#include "win/Spin.h"

namespace {

// Runs the spin edit declared in win/Spin.h through typing, arrow clicks, key steps and focus
// changes on a real form. SpinForm pairs an hour field with a minute field, which mostly serves as
// the place for the focus to go, and logs the hour's text at each OnChange. Arrow finds the arrows
// as a child window of the field. Sent input takes effect only while messages are pumped, so tests
// wait for a state before they compare the log.
struct SpinForm {
  explicit SpinForm(THostForm& form)
      : Hour(form.Place<TSpinEdit>(form, 128, 12, 41, 22)), Minute(form.Place<TSpinEdit>(form, 208, 12, 41, 22)) {
    Hour.SetMaxValue(23);
    Minute.SetMaxValue(59);
    Minute.SetValue(30);
    // Set after the maximum, so applying that limit adds nothing to the log. It captures this, so
    // the SpinForm must not move while the field is in use.
    Hour.OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, &Hour);
      Changes.push_back(Hour.Text());
    };
  }
  TSpinEdit& Hour;
  TSpinEdit& Minute;
  std::vector<std::string> Changes;
};

// The up or down arrow inside a spin edit, in screen coordinates.
POINT Arrow(TSpinEdit& edit, bool up) {
  // Takes the topmost child window of the field to be its arrows, so another child placed above it
  // would be clicked instead.
  HWND arrows = GetWindow(edit.Handle(), GW_CHILD);
  RECT r;
  GetWindowRect(arrows, &r);
  // Two rows below the top edge, or the third row from the bottom, since a RECT's bottom lies one
  // past the last row.
  return POINT{(r.left + r.right) / 2, up ? r.top + 2 : r.bottom - 3};
}

}  // namespace

struct RangeCase {
  const char* Text;
  const char* AfterLeaving;
};

// An empty fixture that hands one RangeCase to each run.
class SpinEditRange : public testing::TestWithParam<RangeCase> {};

TEST_P(SpinEditRange, IsAppliedWhenTheFocusMovesToAnotherControl) {
  const RangeCase range = GetParam();
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetFocus();
  spins.Hour.SetText(range.Text);
  // Kept as it stands while the field has the focus.
  EXPECT_EQ(spins.Hour.Text(), range.Text);

  spins.Minute.SetFocus();
  EXPECT_EQ(spins.Hour.Text(), range.AfterLeaving);
}

// The cases cover both ends of 0 to 23, values inside it, and texts with no usable number: empty,
// a lone minus, and digits beyond a 32-bit integer, which are left unchanged.
INSTANTIATE_TEST_SUITE_P(Hours, SpinEditRange,
                         testing::Values(RangeCase{"30", "23"}, RangeCase{"596", "23"}, RangeCase{"-1", "0"},
                                         RangeCase{"23", "23"}, RangeCase{"7", "7"}, RangeCase{"", ""},
                                         RangeCase{"-", "-"}, RangeCase{"99999999999", "99999999999"}));

TEST(SpinEdit, ANumberTypedOutOfRangeStaysWhileAnotherWindowHasTheFocus) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetFocus();
  spins.Hour.SetText("596");

  // A window of its own (as a message box is) takes the focus and gives it back.
  HWND other = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr,
                               Application.Instance(), nullptr);
  // Focus goes to a separate top-level window, not to a sibling control, so the range check must
  // not run.
  SetFocus(other);
  EXPECT_EQ(spins.Hour.Text(), "596");
  DestroyWindow(other);
  SetForegroundWindow(session.Form().Handle());
  spins.Hour.SetFocus();
  EXPECT_EQ(spins.Hour.Text(), "596");
  EXPECT_EQ(spins.Hour.Value(), 596);
}

TEST(SpinEdit, AMessageBoxLeavesTheNumberAndGivesTheFocusBackToTheField) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetFocus();
  spins.Hour.SetText("597");
  {
    // Created first, since the message box call blocks until something closes the box.
    DialogWatcher watcher("Solvanta' Tapestrel", IDOK);
    MessageBoxA(session.Form().Handle(), "Integer overflow.", "Solvanta' Tapestrel", MB_OK | MB_ICONERROR);
    EXPECT_EQ(watcher.Count(), 1u);
  }
  // The field regains the focus by way of messages, so this is waited for, not read at once.
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Focused(); }));
  EXPECT_EQ(spins.Hour.Text(), "597");
  spins.Minute.SetFocus();
  EXPECT_EQ(spins.Hour.Text(), "23");
}

TEST(SpinEdit, TypingRunsOnChangeForEveryCharacterAndRefusesAllButNumbers) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetFocus();
  // With everything selected, the 1 replaces the old text instead of joining it.
  SendMessageA(spins.Hour.Handle(), EM_SETSEL, 0, -1);

  TypeText("1x2");
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "12"; }));
  EXPECT_EQ(spins.Changes, (std::vector<std::string>{"1", "12"}));
  EXPECT_EQ(spins.Hour.Value(), 12);

  PressKey(VK_BACK);
  // The first deletion leaves 1, the second leaves nothing.
  PressKey(VK_BACK);
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text().empty(); }));
  // An empty field holds no number: its value is the lowest of the range, its text stays empty.
  EXPECT_EQ(spins.Hour.Value(), 0);
  spins.Minute.SetFocus();
  EXPECT_EQ(spins.Hour.Text(), "");
}

TEST(SpinEdit, TheArrowsAndTheUpAndDownKeysStepWithinTheRange) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetText("22");
  // Forgets the change caused by setting the starting text.
  spins.Changes.clear();

  ClickAt(Arrow(spins.Hour, true));
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "23"; }));
  // The field takes the focus from its arrows, which never keep it.
  EXPECT_TRUE(spins.Hour.Focused());
  ClickAt(Arrow(spins.Hour, true));
  // This click must have no effect, so there is no state to wait for; the queue is emptied before
  // checking.
  HandleQueuedMessages();
  EXPECT_EQ(spins.Hour.Text(), "23");
  EXPECT_EQ(spins.Changes, (std::vector<std::string>{"23"}));

  ClickAt(Arrow(spins.Hour, false));
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "22"; }));

  PressKey(VK_UP);
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "23"; }));
  // From a number out of range a step lands inside it.
  spins.Hour.SetText("596");
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "23"; }));
  spins.Hour.SetText("");
  // An empty field steps from its value 0, and one less is held at 0, which then shows as text.
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "0"; }));
  EXPECT_EQ(spins.Changes, (std::vector<std::string>{"23", "22", "23", "596", "23", "", "0"}));
}

TEST(SpinEdit, AnArrowHeldDownKeepsStepping) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Minute.SetText("0");
  // The button events below carry no position and act where the pointer is, so it has to be over
  // the arrow first.
  MoveMouseTo(Arrow(spins.Minute, true));
  INPUT press{};
  press.type = INPUT_MOUSE;
  press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &press, sizeof(press));
  // Four steps from a single press are possible only if holding the button repeats the step.
  EXPECT_TRUE(PumpMessagesUntil([&] { return spins.Minute.Value() >= 4; }));
  INPUT release{};
  release.type = INPUT_MOUSE;
  release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &release, sizeof(release));
  // A released capture shows that the button-up has been handled; reading the text earlier could
  // miss a last step.
  ASSERT_TRUE(PumpMessagesUntil([] { return GetCapture() == nullptr; }));
  // Released, it stops.
  const std::string reached = spins.Minute.Text();
  EXPECT_FALSE(PumpMessagesUntil([&] { return spins.Minute.Text() != reached; }, std::chrono::milliseconds(500)));
}

TEST(SpinEdit, TextSetFromCodeRunsOnChangeOnlyWhenItDiffers) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetText("5");
  spins.Hour.SetText("5");
  // 40 is limited to 23 before it is shown, so the log gets 23 and no entry for 40.
  spins.Hour.SetValue(40);
  EXPECT_EQ(spins.Hour.Text(), "23");
  EXPECT_EQ(spins.Changes, (std::vector<std::string>{"5", "23"}));
}
