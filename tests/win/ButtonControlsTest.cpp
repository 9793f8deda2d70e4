// Check boxes, radio buttons and group boxes on a form on the screen, driven by real input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ControlInput.h"
#include "win/HostForm.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Label.h"
#include "win/system/Handles.h"

namespace {

// The masked compare needs the whole of `style` to be present, so a value made of several bits
// does not pass on one of them.
bool HasStyle(HWND window, LONG style) { return (GetWindowLongA(window, GWL_STYLE) & style) == style; }

// Asks the window itself for its mark, apart from what the object reports, so a test can tell when
// the two disagree. An indeterminate box counts as not checked.
bool ButtonShowsChecked(TWinControl& control) {
  return SendMessageA(control.Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace

TEST(CheckBox, AClickTogglesTheStateAndRunsOnClick) {
  HostFormSession session;
  auto& box = session.Form().Place<TCheckBox>(session.Form(), 10, 10, 150, 17);
  box.SetCaption("Просмотр");
  std::vector<bool> seen;
  box.OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &box);
    // Reading the state inside the handler shows that it has changed by the time OnClick runs: the
    // two mouse clicks leave true, then false.
    seen.push_back(box.Checked());
  };

  // The click is real input that arrives through the message queue, so nothing has changed until
  // messages are pumped. The wait ends on the handler's own record.
  MouseClickAt(MiddleOf(box.Handle()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return seen.size() == 1; }));
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(box.State(), cbChecked);
  EXPECT_TRUE(ButtonShowsChecked(box));

  MouseClickAt(MiddleOf(box.Handle()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(box.State(), cbUnchecked);
  EXPECT_FALSE(ButtonShowsChecked(box));

  // The space bar toggles the focused box as a click does.
  box.SetFocus();
  // Keyboard input goes to the focused window, which is why the focus is set first.
  PressKey(VK_SPACE);
  ASSERT_TRUE(PumpMessagesUntil([&] { return seen.size() == 3; }));
  EXPECT_TRUE(box.Checked());
}

TEST(CheckBox, StateSetFromCodeRunsOnClickOnlyWhenItChanges) {
  HostFormSession session;
  auto& box = session.Form().Place<TCheckBox>(session.Form(), 10, 10, 150, 17);
  int clicks = 0;
  box.OnClick = [&](TObject*) { ++clicks; };

  // No messages are pumped in this test, so the handler has to run inside the setter for the count
  // to be right.
  box.SetChecked(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ButtonShowsChecked(box));
  box.SetChecked(true);
  EXPECT_EQ(clicks, 1);
  // Unchecking is a change too, and SetState reports it as SetChecked does: the count goes from 1
  // to 2.
  box.SetState(cbUnchecked);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(ButtonShowsChecked(box));
}

TEST(CheckBox, StateSetWhileTheFormLoadsRunsNoHandlerAndShowsInTheWindow) {
  int clicks = 0;
  TCheckBox* box = nullptr;
  HostFormSession session([&](THostForm& form) {
    box = &form.Place<TCheckBox>(form, 10, 10, 150, 17);
    // The handler is attached before the state is set. In the other order a count of 0 would prove
    // nothing.
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
  });
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(ButtonShowsChecked(*box));
}

namespace {

// Two group boxes with two radio buttons each.
struct RadioGroups {
  explicit RadioGroups(THostForm& form)
      : Left(form.Place<TGroupBox>(form, 8, 8, 150, 80)),
        Right(form.Place<TGroupBox>(form, 162, 8, 150, 80)),
        A(form.Place<TRadioButton>(Left, 8, 16, 130, 17)),
        B(form.Place<TRadioButton>(Left, 8, 40, 130, 17)),
        C(form.Place<TRadioButton>(Right, 8, 16, 130, 17)),
        D(form.Place<TRadioButton>(Right, 8, 40, 130, 17)) {
    A.SetCaption("Последовательно по списку");
    B.SetCaption("Произвольный выбор");
    C.SetCaption("Показать окно настроек");
    D.SetCaption("Сменить фон");
    // The first button of both groups is checked before the handlers are attached, so Clicked
    // starts out empty.
    A.SetChecked(true);
    C.SetChecked(true);
    // The handlers keep `this`, so the struct must stay where it was built while buttons can still
    // be clicked. `radio` is captured by value because the loop variable changes.
    for (TRadioButton* radio : {&A, &B, &C, &D}) radio->OnClick = [this, radio](TObject*) { Clicked.push_back(radio); };
  }
  // In the order A, B, C, D: {false, true, true, false} means B is chosen on the left and C on the
  // right.
  std::vector<bool> States() const { return {A.Checked(), B.Checked(), C.Checked(), D.Checked()}; }

  // Members are initialized in the order declared here, whatever the constructor's list says. The
  // group boxes must stay above the radio buttons, which are placed in them.
  TGroupBox& Left;
  TGroupBox& Right;
  TRadioButton& A;
  TRadioButton& B;
  TRadioButton& C;
  TRadioButton& D;
  std::vector<TRadioButton*> Clicked;
};

}  // namespace

TEST(RadioButton, TheButtonsOfOneGroupBoxExcludeEachOther) {
  HostFormSession session;
  RadioGroups groups(session.Form());

  MouseClickAt(MiddleOf(groups.B.Handle()));
  // One entry, not two: A loses its check in the same click, but its OnClick does not run.
  ASSERT_TRUE(PumpMessagesUntil([&] { return groups.Clicked.size() == 1; }));
  EXPECT_EQ(groups.Clicked.front(), &groups.B);
  EXPECT_EQ(groups.States(), (std::vector<bool>{false, true, true, false}));
  EXPECT_FALSE(ButtonShowsChecked(groups.A));
  EXPECT_TRUE(ButtonShowsChecked(groups.B));

  // Clicking the one that is already checked changes nothing and runs no handler.
  MouseClickAt(MiddleOf(groups.B.Handle()));
  // With no handler expected there is no condition to wait for, so the queue is emptied and the
  // count compared afterwards.
  HandleQueuedMessages();
  EXPECT_EQ(groups.Clicked.size(), 1u);

  MouseClickAt(MiddleOf(groups.D.Handle()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return groups.Clicked.size() == 2; }));
  EXPECT_EQ(groups.Clicked.back(), &groups.D);
  EXPECT_EQ(groups.States(), (std::vector<bool>{false, true, false, true}));
}

TEST(RadioButton, CheckingFromCodeRunsOnClickOfTheButtonThatBecomesChecked) {
  HostFormSession session;
  RadioGroups groups(session.Form());

  groups.B.SetChecked(true);
  EXPECT_EQ(groups.Clicked, (std::vector<TRadioButton*>{&groups.B}));
  groups.A.SetChecked(true);
  EXPECT_EQ(groups.Clicked, (std::vector<TRadioButton*>{&groups.B, &groups.A}));
  EXPECT_EQ(groups.States(), (std::vector<bool>{true, false, true, false}));
  groups.A.SetChecked(true);
  EXPECT_EQ(groups.Clicked.size(), 2u);
  EXPECT_TRUE(ButtonShowsChecked(groups.A));
  EXPECT_FALSE(ButtonShowsChecked(groups.B));
}

TEST(RadioButton, OnlyTheCheckedButtonIsATabStopAndTheArrowsMoveTheChoice) {
  HostFormSession session;
  RadioGroups groups(session.Form());
  HWND form = session.Form().Handle();

  EXPECT_TRUE(HasStyle(groups.A.Handle(), WS_TABSTOP));
  EXPECT_FALSE(HasStyle(groups.B.Handle(), WS_TABSTOP));
  // Tab goes from the choice of one group to the choice of the other.
  EXPECT_EQ(GetNextDlgTabItem(form, groups.A.Handle(), FALSE), groups.C.Handle());
  // The search wraps round from C to A, passing B and D because they are no tab stops while
  // unchecked.
  EXPECT_EQ(GetNextDlgTabItem(form, groups.C.Handle(), FALSE), groups.A.Handle());

  groups.A.SetFocus();
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return groups.B.Checked(); }));
  EXPECT_TRUE(groups.B.Focused());
  EXPECT_EQ(groups.States(), (std::vector<bool>{false, true, true, false}));
  // The tab stop has moved along with the check, so Tab would now come back to B.
  EXPECT_TRUE(HasStyle(groups.B.Handle(), WS_TABSTOP));
  EXPECT_FALSE(HasStyle(groups.A.Handle(), WS_TABSTOP));
  // Round the end of the group, never into the other one.
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return groups.A.Checked(); }));
  EXPECT_EQ(groups.States(), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(groups.Clicked, (std::vector<TRadioButton*>{&groups.B, &groups.A}));
}

TEST(ButtonControl, TheArrowsStepOverWhatTakesNoFocusAndCheckTheRadioButtonTheyReach) {
  HostFormSession session;
  THostForm& form = session.Form();
  auto& first = form.Place<TCheckBox>(form, 8, 8, 140, 17);
  form.Place<TLabel>(form, 8, 28, 140, 17).SetCaption("Интервал");  // shown, enabled, no tab stop
  form.Place<TCheckBox>(form, 8, 48, 140, 17).SetEnabled(false);
  form.Place<TCheckBox>(form, 8, 68, 140, 17).Hide();
  auto& radio = form.Place<TRadioButton>(form, 8, 88, 140, 17);
  auto& last = form.Place<TCheckBox>(form, 8, 108, 140, 17);
  ASSERT_FALSE(HasStyle(radio.Handle(), WS_TABSTOP));  // unchecked, yet the arrows stop at it

  struct Step {
    WORD Key;
    TWinControl* Focused;
  };
  // A step starts where the one before it ended, so their order matters. Right from `first` passes
  // the label, the disabled box and the hidden box to reach `radio`; Down goes to `last`; Right
  // wraps to `first`; Left wraps back to `last`; Up returns to `radio`.
  const Step steps[] = {{VK_RIGHT, &radio}, {VK_DOWN, &last}, {VK_RIGHT, &first}, {VK_LEFT, &last}, {VK_UP, &radio}};
  first.SetFocus();
  for (const Step& step : steps) {
    PressKey(step.Key);
    ASSERT_TRUE(PumpMessagesUntil([&] { return step.Focused->Focused(); })) << "key " << step.Key;
    // The radio button is checked by the first step and stays so while the focus is on the check
    // boxes.
    EXPECT_TRUE(radio.Checked()) << "key " << step.Key;
  }
  // The arrows move the focus only: no check box changed its state.
  EXPECT_FALSE(first.Checked());
  EXPECT_FALSE(last.Checked());
}

TEST(GroupBox, ItsCaptionInterruptsTheFrameLineAndTabReachesItsControls) {
  HostFormSession session;
  auto& box = session.Form().Place<TGroupBox>(session.Form(), 8, 8, 200, 60);
  box.SetCaption(" Таймер: ");
  auto& inside = session.Form().Place<TCheckBox>(box, 8, 20, 150, 17);
  EXPECT_EQ(box.Caption(), " Таймер: ");
  // This style lets the dialog search go into the group box; without it the check box inside would
  // not be found.
  EXPECT_TRUE(GetWindowLongA(box.Handle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_EQ(GetNextDlgTabItem(session.Form().Handle(), nullptr, FALSE), inside.Handle());

  UniqueWindowDc screen(box.Handle());
  UniqueMemoryDc dc(CreateCompatibleDC(screen.Get()));
  // The bitmap is made to match the screen DC, because a new memory DC holds a monochrome bitmap
  // and would give one without colours.
  UniqueHBitmap bitmap(CreateCompatibleBitmap(screen.Get(), box.Width(), box.Height()));
  // Declared last and so destroyed first, while the bitmap and the DC it uses still exist.
  TSelectObjectScope selected(dc.Get(), bitmap.Get());
  SendMessageA(box.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
  int lineRow = -1;  // the frame's top line: the first row that is shadow at the left end
  for (int y = 0; y < box.Height() && lineRow < 0; ++y)
    if (GetPixel(dc.Get(), 2, y) == GetSysColor(COLOR_BTNSHADOW)) lineRow = y;
  // This fails both when no line was found (-1) and when the line lies on the very top row.
  ASSERT_GT(lineRow, 0);
  EXPECT_EQ(GetPixel(dc.Get(), 5, lineRow), GetSysColor(COLOR_BTNSHADOW));
  // The leading blank of the caption keeps the line away from the text.
  EXPECT_EQ(GetPixel(dc.Get(), 9, lineRow), GetSysColor(COLOR_BTNFACE));
  // At x = 200 - 3 = 197 the line is there again, to the right of the caption.
  EXPECT_EQ(GetPixel(dc.Get(), box.Width() - 3, lineRow), GetSysColor(COLOR_BTNSHADOW));
}

TEST(WinControl, AWindowFindsItsOwnObjectAndAWindowOfAnotherKindNone) {
  HostFormSession session;
  auto& box = session.Form().Place<TCheckBox>(session.Form(), 10, 10, 150, 17);
  auto& group = session.Form().Place<TGroupBox>(session.Form(), 10, 40, 150, 60);
  EXPECT_EQ(TWinControl::FromHandle(box.Handle()), &box);
  EXPECT_EQ(TWinControl::FromHandle(group.Handle()), &group);
  EXPECT_EQ(TWinControl::FromHandle(session.Form().Handle()), &session.Form());
  EXPECT_EQ(TWinControl::FromHandle(nullptr), nullptr);
  // Another window's user data is its own business, even when it looks like one of ours.
  UniqueHWnd stranger(
      CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, session.Form().Handle(), nullptr, nullptr, nullptr));
  ASSERT_TRUE(stranger);
  // The stranger now carries the address of a real control, so a lookup going by the user data
  // alone would return `box`.
  SetWindowLongPtrA(stranger.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
  EXPECT_EQ(TWinControl::FromHandle(stranger.Get()), nullptr);
  EXPECT_EQ(TWinControl::FromHandle(GetDesktopWindow()), nullptr);
}
