// Tooltips: the pointer resting on a control with a hint shows the hint, when the form's
// ShowHint is on.

#include <gtest/gtest.h>

#include "support/WineTestSupport.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "support/ControlInput.h"
#include "support/WindowSearch.h"
#include "win/HostForm.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/SpeedButton.h"

namespace {

// Gives a screen point 60 pixels right of and below the form's lower right corner, so a form
// ending at (480, 360) gives (540, 420), clear of the form and its controls.
POINT Away(HWND form) {
  RECT r;
  GetWindowRect(form, &r);
  return POINT{r.right + 60, r.bottom + 60};
}

// The form owns the controls and this struct only refers to them, so it must not be used once the
// session has destroyed its form. Plain has a caption but no hint.
struct HintForm {
  explicit HintForm(THostForm& form)
      : Button(form.Place<TSpeedButton>(form, 20, 20, 25, 25)),
        Box(form.Place<TCheckBox>(form, 20, 60, 150, 17)),
        Plain(form.Place<TCheckBox>(form, 20, 90, 150, 17)) {
    Button.SetFlat(true);
    Button.SetHint("Закрыть окно настроек");
    Box.SetCaption("Просмотр");
    Box.SetHint("Просмотр картинки");
    Plain.SetCaption("Без подсказки");
  }
  TSpeedButton& Button;
  TCheckBox& Box;
  TCheckBox& Plain;
};

}  // namespace

TEST(Hints, TheControlUnderThePointerShowsItsHint) {
  HostFormSession session;
  HintForm controls(session.Form());
  HWND tooltip = TooltipOf(session.Form().Handle());
  ASSERT_NE(tooltip, nullptr);
  // A tooltip shows only for the active form.
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == session.Form().Handle(); }));

  // The two controls differ in type, so both are cast to their common base to give the list one
  // element type.
  for (TWinControl* control : {static_cast<TWinControl*>(&controls.Button), static_cast<TWinControl*>(&controls.Box)}) {
    PlacePointer(Away(session.Form().Handle()));
    // Without this wait the button's tooltip could still be visible in the second pass, and the
    // wait for the check box's hint would end at once on the old text.
    ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(tooltip); }));
    PlacePointer(MiddleOf(control->Handle()));
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(tooltip); })) << control->Hint();
    EXPECT_EQ(TextOf(tooltip), control->Hint());
  }
}

TEST(Hints, NoTooltipWithoutAHintOrWithShowHintOff) {
  HostFormSession session;
  HintForm controls(session.Form());
  HWND tooltip = TooltipOf(session.Form().Handle());
  ASSERT_NE(tooltip, nullptr);

  PlacePointer(MiddleOf(controls.Plain.Handle()));
  // The expectation holds only if the tooltip stays hidden for the whole two seconds, so a passing
  // run spends that time here.
  EXPECT_FALSE(PumpMessagesUntil([&] { return IsWindowVisible(tooltip); }, std::chrono::seconds(2)));

  session.Form().ShowHint = false;
  // The pointer leaves the form first, so that it enters the button anew with ShowHint already
  // off.
  PlacePointer(Away(session.Form().Handle()));
  PlacePointer(MiddleOf(controls.Button.Handle()));
  EXPECT_FALSE(PumpMessagesUntil([&] { return IsWindowVisible(tooltip); }, std::chrono::seconds(2)));
}

TEST(Hints, AFormThatIsNotActiveShowsNoTooltip) {
  HostFormSession session;
  HintForm controls(session.Form());
  HWND tooltip = TooltipOf(session.Form().Handle());
  ASSERT_NE(tooltip, nullptr);
  // Another window in front, as a modal box or another program is.
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 60, 40, nullptr, nullptr,
                               Application.Instance(), nullptr);
  SetForegroundWindow(other);
  // The pointer moves only once the other window is in front, otherwise the form could still count
  // as active and show its hint.
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == other; }));
  PlacePointer(MiddleOf(controls.Button.Handle()));
  EXPECT_FALSE(PumpMessagesUntil([&] { return IsWindowVisible(tooltip); }, std::chrono::seconds(2)));
  // The window has no owner and does not belong to the session, so the test destroys it itself.
  DestroyWindow(other);
}
