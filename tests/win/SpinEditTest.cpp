// Spin edits on a form on the screen: typing, the arrows, and the range on leaving the field.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/ControlInput.h"
#include "support/DeferredCall.h"
#include "support/DialogWatcher.h"
#include "support/ScreenCapture.h"
#include "win/HostForm.h"
#include "win/controls/SpinEdit.h"

namespace {

// Puts two spin edits on the host form, one for 0 to 23 and one for 0 to 59 starting at 30. Each
// change of Hour is recorded as the text it left, so a test can check how often OnChange ran and
// in what order.
struct SpinForm {
  explicit SpinForm(THostForm& form)
      : Hour(form.Place<TSpinEdit>(form, 128, 12, 41, 22)), Minute(form.Place<TSpinEdit>(form, 208, 12, 41, 22)) {
    Hour.SetMaxValue(23);
    Minute.SetMaxValue(59);
    Minute.SetValue(30);
    // The handler holds a pointer to this object and is set after Hour's range, so setting the
    // range cannot add an entry. A SpinForm has to stay where it was built: a copy's Hour would
    // still report into the first object.
    Hour.OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, &Hour);
      Changes.push_back(Hour.Text());
    };
  }
  TSpinEdit& Hour;
  TSpinEdit& Minute;
  std::vector<std::string> Changes;
};

// The up or down arrow of a spin edit, in screen coordinates.
POINT Arrow(TSpinEdit& edit, bool up) {
  RECT r;
  GetWindowRect(edit.ArrowsHandle(), &r);
  // RECT's bottom is exclusive, so both points lie in the third row from their edge. For a window
  // from 12 to 34 the clicks go to rows 14 and 31.
  return POINT{(r.left + r.right) / 2, up ? r.top + 2 : r.bottom - 3};
}

// Whether the screen shows both arrows where the arrows' window is: each half holds a glyph
// in the button text colour on the button face.
bool ArrowsOnScreen(TSpinEdit& edit) {
  RECT r;
  GetWindowRect(edit.ArrowsHandle(), &r);
  if (r.right - r.left < 4 || r.bottom - r.top < 4) return false;
  const std::vector<std::uint32_t> pixels = ScreenPixels(r);
  // A COLORREF keeps red in its lowest byte, while the pixels are compared as 0xRRGGBB. Red 240
  // alone is 0x0000F0 as a COLORREF and becomes 0xF00000 here.
  const auto rgb = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
  const std::uint32_t glyph = rgb(GetSysColor(COLOR_BTNTEXT));
  const std::uint32_t face = rgb(GetSysColor(COLOR_BTNFACE));
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  // Each half is judged by itself, so one visible arrow cannot make up for a missing one. A height
  // of 22 gives rows 0 to 10 and 11 to 21; an odd height gives the extra row to the lower half.
  for (const auto& [top, bottom] : {std::pair{0, height / 2}, std::pair{height / 2, height}}) {
    int glyphs = 0;
    int faces = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = pixels[static_cast<size_t>(y * width + x)];
        glyphs += pixel == glyph;
        faces += pixel == face;
      }
    // The first test fails a blank half, the second one flooded with some other colour. A half 15
    // wide and 11 high needs 3 glyph pixels and 55 of the face.
    if (glyphs < 3 || faces < (bottom - top) * width / 3) return false;
  }
  return true;
}

}  // namespace

// Text is set while the field has the focus; AfterLeaving is what it must show once the focus is
// on another control of the form.
struct RangeCase {
  const char* Text;
  const char* AfterLeaving;
};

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

// Numbers beyond either end move to the nearest bound, and 23 itself counts as inside. The last
// three texts hold no usable number: empty, a lone minus, and eleven digits that do not fit a
// 32-bit integer. Leaving the field keeps them as they are.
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
  // The focus goes to a window that is no control of the form, which must not apply the range as a
  // move to Minute does.
  SetFocus(other);
  EXPECT_EQ(spins.Hour.Text(), "596");
  DestroyWindow(other);
  SetForegroundWindow(session.Form().Handle());
  spins.Hour.SetFocus();
  EXPECT_EQ(spins.Hour.Text(), "596");
  // Value gives the number as typed, not one cut to the range.
  EXPECT_EQ(spins.Hour.Value(), 596);
}

TEST(SpinEdit, AMessageBoxLeavesTheNumberAndGivesTheFocusBackToTheField) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetFocus();
  spins.Hour.SetText("597");
  {
    // MessageBoxA returns only when its box is closed, so the watcher has to exist before the
    // call.
    DialogWatcher watcher("Solvanta' Tapestrel", IDOK);
    MessageBoxA(session.Form().Handle(), "Integer overflow.", "Solvanta' Tapestrel", MB_OK | MB_ICONERROR);
    EXPECT_EQ(watcher.Count(), 1u);
  }
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Focused(); }));
  EXPECT_EQ(spins.Hour.Text(), "597");
  // The range is still applied by the next move inside the form: the box only put it off.
  spins.Minute.SetFocus();
  EXPECT_EQ(spins.Hour.Text(), "23");
}

TEST(SpinEdit, TypingRunsOnChangeForEveryCharacterAndRefusesAllButNumbers) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetFocus();
  // Selects the whole text, so the first character typed replaces it instead of joining it.
  SendMessageA(spins.Hour.Handle(), EM_SETSEL, 0, -1);

  TypeText("1x2");
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "12"; }));
  // The refused x adds no entry of its own, so three keys give two changes.
  EXPECT_EQ(spins.Changes, (std::vector<std::string>{"1", "12"}));
  EXPECT_EQ(spins.Hour.Value(), 12);

  PressKey(VK_BACK);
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
  // Setting the 22 ran OnChange too; its entry is dropped so that the list starts with the first
  // click.
  spins.Changes.clear();

  MouseClickAt(Arrow(spins.Hour, true));
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "23"; }));
  // The field takes the focus from its arrows, which never keep it.
  EXPECT_TRUE(spins.Hour.Focused());
  MouseClickAt(Arrow(spins.Hour, true));
  // At the maximum the click changes no text that could be waited for, so the queue is worked off
  // before checking that nothing happened.
  HandleQueuedMessages();
  EXPECT_EQ(spins.Hour.Text(), "23");
  EXPECT_EQ(spins.Changes, (std::vector<std::string>{"23"}));

  MouseClickAt(Arrow(spins.Hour, false));
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "22"; }));

  PressKey(VK_UP);
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "23"; }));
  // From a number out of range a step lands inside it.
  spins.Hour.SetText("596");
  // One down from 596 is 595, still above the range, so the field shows 23.
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "23"; }));
  spins.Hour.SetText("");
  // The empty field counts as 0, and a step down cannot go lower, yet the step writes the "0" out.
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "0"; }));
  EXPECT_EQ(spins.Changes, (std::vector<std::string>{"23", "22", "23", "596", "23", "", "0"}));
}

TEST(SpinEdit, AnArrowHeldDownKeepsStepping) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Minute.SetText("0");
  const POINT arrow = Arrow(spins.Minute, true);
  PressAt(arrow);
  // A single press has to give at least four steps, which only repeating can do.
  EXPECT_TRUE(PumpMessagesUntil([&] { return spins.Minute.Value() >= 4; }));
  ReleaseAt(arrow);
  // Once the mouse capture is gone the release has been handled, so the text read next is the
  // final one.
  ASSERT_TRUE(PumpMessagesUntil([] { return GetCapture() == nullptr; }));
  // Released, it stops.
  const std::string reached = spins.Minute.Text();
  // Here the wait is meant to run out: half a second without another step.
  EXPECT_FALSE(PumpMessagesUntil([&] { return spins.Minute.Text() != reached; }, std::chrono::milliseconds(500)));
}

TEST(SpinEdit, TheArrowsStayOnScreenBesideTheFieldWhileItIsFocusedTypedInAndLeft) {
  HostFormSession session;
  SpinForm spins(session.Form());
  auto& second = session.Form().Place<TSpinEdit>(session.Form(), 258, 12, 41, 22);
  second.SetMaxValue(59);
  TSpinEdit* fields[] = {&spins.Hour, &spins.Minute, &second};
  for (TSpinEdit* field : fields) {
    // Beside the field, not inside it: together they take the control's bounds.
    RECT text, arrows;
    GetWindowRect(field->Handle(), &text);
    GetWindowRect(field->ArrowsHandle(), &arrows);
    EXPECT_EQ(arrows.left, text.right);
    EXPECT_EQ(arrows.right - text.left, 41);
    EXPECT_EQ(arrows.top, text.top);
    EXPECT_EQ(arrows.bottom, text.bottom);
  }
  HWND form = session.Form().Handle();
  const auto settled = [&] { return ScreenShowsPaint(form); };
  ASSERT_TRUE(PumpMessagesUntil(settled));
  for (TSpinEdit* field : fields) EXPECT_TRUE(ArrowsOnScreen(*field));

  for (size_t i = 0; i < std::size(fields); ++i) {
    SCOPED_TRACE(i);
    fields[i]->SetFocus();
    ASSERT_TRUE(PumpMessagesUntil([&] { return fields[i]->Focused() && settled(); }));
    EXPECT_TRUE(ArrowsOnScreen(*fields[i])) << "focused";
    SendMessageA(fields[i]->Handle(), EM_SETSEL, 0, -1);
    TypeText("12");
    ASSERT_TRUE(PumpMessagesUntil([&] { return fields[i]->Text() == "12" && settled(); }));
    EXPECT_TRUE(ArrowsOnScreen(*fields[i])) << "typed in";
    PressKey(VK_TAB);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !fields[i]->Focused() && settled(); }));
    // All three are checked, since leaving one field can also repaint its neighbours.
    for (TSpinEdit* field : fields) EXPECT_TRUE(ArrowsOnScreen(*field)) << "after Tab";
  }
  RECT area;
  GetWindowRect(form, &area);
  SaveScreenPng(ArtefactsDirectory() + "spin_edits_after_tab.png", &area);
}

TEST(SpinEdit, ADisabledFieldsArrowsNeitherStepNorTakeTheFocusAndHideWithIt) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetText("5");
  spins.Minute.SetFocus();
  spins.Hour.SetEnabled(false);
  // The arrows are a window of their own, so disabling the field has to reach them as well.
  EXPECT_FALSE(IsWindowEnabled(spins.Hour.ArrowsHandle()));
  MouseClickAt(Arrow(spins.Hour, true));
  // A timer comes only once no input is waiting: by then the click has been handled.
  bool handled = false;
  CallSoon([&] { handled = true; }, std::chrono::milliseconds(0));
  ASSERT_TRUE(PumpMessagesUntil([&] { return handled; }));
  EXPECT_EQ(spins.Hour.Text(), "5");
  EXPECT_TRUE(spins.Minute.Focused());

  spins.Hour.SetEnabled(true);
  // The same click now steps from 5 to 6, which shows that the earlier one was aimed at the arrow
  // and failed only because the field was disabled.
  MouseClickAt(Arrow(spins.Hour, true));
  ASSERT_TRUE(PumpMessagesUntil([&] { return spins.Hour.Text() == "6"; }));

  spins.Hour.Hide();
  EXPECT_FALSE(IsWindowVisible(spins.Hour.ArrowsHandle()));
  spins.Hour.Show();
  EXPECT_TRUE(IsWindowVisible(spins.Hour.ArrowsHandle()));
}

TEST(SpinEdit, TextSetFromCodeRunsOnChangeOnlyWhenItDiffers) {
  HostFormSession session;
  SpinForm spins(session.Form());
  spins.Hour.SetText("5");
  spins.Hour.SetText("5");
  // SetValue applies the range at once, unlike SetText on a focused field: 40 becomes 23 in a
  // single change, and "40" is never recorded.
  spins.Hour.SetValue(40);
  EXPECT_EQ(spins.Hour.Text(), "23");
  EXPECT_EQ(spins.Changes, (std::vector<std::string>{"5", "23"}));
}
