// Labels, panels and push buttons on a form of their own: a label sizes itself to its text and
// shows its parent through or fills its own colour, and raises OnClick for a click; a panel
// draws its bevels and caption in its colour; the default button answers Enter, and a button
// with a modal result ends its form's modal showing with it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/DeferredCall.h"
#include "support/UserInput.h"
#include "support/WindowPicture.h"
#include "support/WineTestSupport.h"
#include "win/controls/Button.h"
#include "win/controls/Label.h"
#include "win/controls/Panel.h"
#include "win/window/Form.h"

namespace {

// A form of 300 x 200 with a red panel on it, built and shown for one test.
class ControlsTest : public testing::Test {
protected:
  // The form belongs to FOwner and the panel to the form, so both live as long as the fixture. The
  // form is not shown here: a test that needs input shows it through ShowModalWith.
  void SetUp() override {
    FForm = &TComponent::Create<TForm>(FOwner, std::string("TControlsTestForm"));
    FForm->BorderStyle = bsDialog;
    FForm->SetClientSize(300, 200);
    FForm->Construct();
    FPanel = &TComponent::Create<TPanel>(*FForm);
    FPanel->SetParent(FForm);
    FPanel->SetBounds(10, 10, 200, 100);
    FPanel->SetColor(kRed);
  }
  // Deferred calls hold the fixture's pointer and references to a test's locals, so none may stay
  // pending after the test.
  void TearDown() override { CancelDeferredCalls(); }

  // The form owns the label whatever its parent is. The size goes in as 0 x 0 and the caption
  // comes last, which leaves the label to take its size from the text.
  TLabel& AddLabel(TWinControl* parent, const std::string& caption, int left = 20, int top = 30) {
    auto& label = TComponent::Create<TLabel>(*FForm);
    label.SetParent(parent);
    label.SetBounds(left, top, 0, 0);
    label.SetCaption(caption);
    return label;
  }

  // Schedules the steps first and then shows the form, because ShowModal returns only after
  // ModalResult is set and the steps must run inside its message loop. The last step has to close
  // the form. Two guards keep a failing test from hanging: one for steps that do not finish, one
  // for a form still open after 20 seconds.
  int ShowModalWith(TestSteps steps) {
    RunSteps(std::move(steps), [this] {
      ADD_FAILURE() << "the steps inside the modal showing did not finish in time";
      FForm->ModalResult = mrCancel;
    });
    CallSoon(
        [this] {
          if (!FForm->Modal()) return;
          ADD_FAILURE() << "the form stayed open";
          FForm->ModalResult = mrCancel;
        },
        std::chrono::seconds(20));
    const int result = FForm->ShowModal();
    // After a normal end the 20 second guard is still pending. Left alone, it could fire during a
    // later showing in the same test and cancel that one.
    CancelDeferredCalls();
    return result;
  }

  static constexpr COLORREF kRed = RGB(255, 0, 0);
  TComponent FOwner{nullptr};
  TForm* FForm = nullptr;
  TPanel* FPanel = nullptr;
};

// Measures the text on a screen device context with the label's own font, independently of the
// label's code. The font scope is declared after the context, so the old font is selected back
// before the context is released.
SIZE TextSize(HFONT font, const std::string& text) {
  UniqueWindowDc screen(nullptr);
  TSelectObjectScope select(screen.Get(), font);
  SIZE size;
  GetTextExtentPoint32A(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace

TEST_F(ControlsTest, LabelSizesItselfToItsText) {
  TLabel& label = AddLabel(FPanel, "Менять фон каждые:");
  const SIZE text = TextSize(label.Font(), "Менять фон каждые:");
  EXPECT_EQ(label.Width(), text.cx);
  EXPECT_EQ(label.Height(), text.cy);
  RECT client;
  GetClientRect(label.Handle(), &client);
  EXPECT_EQ(client.right, text.cx);
  label.SetCaption("1024*768");
  EXPECT_EQ(label.Width(), TextSize(label.Font(), "1024*768").cx);
  // An empty label keeps the height of a line.
  label.SetCaption("");
  EXPECT_EQ(label.Height(), text.cy);
  EXPECT_GT(label.Width(), 0);
  // With automatic sizing off, the bounds set next must survive a caption far too long for them.
  label.SetAutoSize(false);
  label.SetBounds(20, 30, 150, 40);
  label.SetCaption("longer text that does not change the size");
  EXPECT_EQ(label.Width(), 150);
  EXPECT_EQ(label.Height(), 40);
}

TEST_F(ControlsTest, LabelShowsItsParentThroughOrFillsItsOwnColour) {
  TLabel& label = AddLabel(FPanel, "Просмотр");
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  {
    const WindowPicture picture(label.Handle());
    EXPECT_EQ(picture.At(0, 0), kRed) << "the panel shows around the text";
    EXPECT_GT(picture.Count(kRed), picture.Width() * picture.Height() / 2);
    EXPECT_GT(picture.Count(text), 0);
  }
  label.SetTransparent(false);
  {
    // Opaque without a colour of its own, it fills its parent's.
    const WindowPicture picture(label.Handle());
    EXPECT_EQ(label.Color(), kRed);
    EXPECT_EQ(picture.At(0, 0), kRed);
  }
  // A label with no colour of its own follows its parent, so one placed on the form reports the
  // form's new colour while the one on the panel reported red.
  FForm->Color = COLOR_WINDOW;
  EXPECT_EQ(AddLabel(FForm, "Таймер").Color(), SystemColor(COLOR_WINDOW)) << "on the form, the form's colour";
  label.SetColor(RGB(0, 128, 0));
  {
    const WindowPicture picture(label.Handle());
    EXPECT_EQ(picture.At(0, 0), RGB(0, 128, 0));
    // No red pixel may remain: the label's own colour has to cover the whole area, not just the
    // part behind the text.
    EXPECT_EQ(picture.Count(kRed), 0);
    EXPECT_GT(picture.Count(text), 0);
  }
  label.SetFontColor(clBlue);
  {
    const WindowPicture picture(label.Handle());
    EXPECT_GT(picture.Count(RGB(0, 0, 255)), 0);
    EXPECT_EQ(picture.Count(text), 0);
  }
}

TEST_F(ControlsTest, LabelRaisesOnClickForAClickOnIt) {
  TLabel& label = AddLabel(FForm, "Щёлкните здесь", 20, 130);  // beside the panel
  int clicks = 0;
  label.OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &label);
    ++clicks;
  };
  HWND window = label.Handle();
  // The steps run in order, each going on once it returns true. Input waits for the form to be in
  // front, since it would otherwise reach another window.
  TestSteps steps = {[&] { return GetForegroundWindow() == FForm->Handle(); }};
  Then(steps, ClickSteps(window));
  steps.push_back([&] { return clicks == 1; });
  // Pressed on the label, released elsewhere: no click.
  Then(steps, PressMouseSteps(window));
  // The capture shows that the press has arrived at the label, so the release that follows belongs
  // to it.
  steps.push_back([&] { return GetCapture() == window; });
  Then(steps, ReleaseMouseSteps({5, 5}));
  // Once the capture is gone the release has been handled, and a wrongly raised second click would
  // already be in the count checked at the end.
  steps.push_back([&] { return GetCapture() != window; });
  steps.push_back([&] {
    FForm->ModalResult = mrOk;
    return true;
  });
  ShowModalWith(std::move(steps));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PanelDrawsItsBevelsInItsColour) {
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  struct Case {
    const char* Bevels;
    TPanelBevel Outer, Inner;
    COLORREF TopLeft0, BottomRight0, TopLeft1, BottomRight1;  // the outer and the next ring
  };
  const std::vector<Case> cases = {
      {"raised", bvRaised, bvNone, highlight, shadow, kRed, kRed},
      {"lowered", bvLowered, bvNone, shadow, highlight, kRed, kRed},
      {"lowered outside, raised inside", bvLowered, bvRaised, shadow, highlight, highlight, shadow},
      {"none", bvNone, bvNone, kRed, kRed, kRed, kRed},
  };
  // Each ring is sampled at the middle of its sides, away from the corners where the two colours
  // meet. On the 200 x 100 panel the outer ring is read at (100, 0), (0, 50), (199, 50) and (100,
  // 99), the next one at (1, 50) and (198, 50).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bevels);
    FPanel->SetBevelOuter(c.Outer);
    FPanel->SetBevelInner(c.Inner);
    const WindowPicture picture(FPanel->Handle());
    const int w = picture.Width(), h = picture.Height();
    EXPECT_EQ(picture.At(0, 0), c.TopLeft0);
    EXPECT_EQ(picture.At(w / 2, 0), c.TopLeft0);
    EXPECT_EQ(picture.At(0, h / 2), c.TopLeft0);
    EXPECT_EQ(picture.At(w - 1, h / 2), c.BottomRight0);
    EXPECT_EQ(picture.At(w / 2, h - 1), c.BottomRight0);
    EXPECT_EQ(picture.At(1, h / 2), c.TopLeft1);
    EXPECT_EQ(picture.At(w - 2, h / 2), c.BottomRight1);
    EXPECT_EQ(picture.At(w / 2, h / 2), kRed);
  }
}

TEST_F(ControlsTest, PanelShowsItsCaptionCentredAndCanTakeItsParentsColour) {
  FPanel->SetCaption("Панель");
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  {
    const WindowPicture picture(FPanel->Handle());
    // The bounds start crossed, left at the full width and right at 0, so a picture without any
    // text pixel fails the check below instead of passing as centred.
    int left = picture.Width(), right = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.At(x, y) == text) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_LT(left, right) << "no caption painted";
    // Three pixels are allowed for rounding and for the uneven blank space beside the glyphs: text
    // from 80 to 118 has its middle at 99, against 100 for the panel.
    EXPECT_NEAR((left + right) / 2, picture.Width() / 2, 3);
  }
  // The caption is cleared so that the centre pixel read below shows the background and not a
  // letter.
  FPanel->SetCaption("");
  FPanel->SetParentColor(true);
  EXPECT_EQ(FPanel->Color(), clBtnFace);
  const WindowPicture picture(FPanel->Handle());
  EXPECT_EQ(picture.At(picture.Width() / 2, picture.Height() / 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ControlsTest, ButtonsEndTheModalShowingWithTheirResult) {
  auto& ok = TComponent::Create<TButton>(*FForm);
  ok.SetParent(FForm);
  ok.SetBounds(40, 150, 75, 25);
  ok.SetCaption("OK");
  ok.SetDefault(true);
  ok.ModalResult = mrOk;
  auto& other = TComponent::Create<TButton>(*FForm);
  other.SetParent(FForm);
  other.SetBounds(130, 150, 75, 25);
  other.SetCaption("Другая");
  int okClicks = 0, otherClicks = 0;
  ok.OnClick = [&](TObject*) { ++okClicks; };
  other.OnClick = [&](TObject*) { ++otherClicks; };
  // The mask keeps only the button type bits of the style, where the default button differs from a
  // plain one.
  EXPECT_EQ(GetWindowLongA(ok.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(other.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(ok.Caption(), "OK");

  struct Case {
    const char* How;
    // Builds the steps when the case runs, giving every showing a fresh list to move into
    // ShowModalWith.
    std::function<TestSteps()> Act;
    int Result, OkClicks, OtherClicks;
  };
  // Wraps an action as a single step that is done after one run. The action is captured by value
  // because the step runs after this lambda has returned.
  auto once = [](std::function<void()> act) {
    return TestSteps{[act] {
      act();
      return true;
    }};
  };
  const std::vector<Case> cases = {
      {"OK clicked", [&] { return ClickSteps(ok.Handle()); }, mrOk, 1, 0},
      {"Enter with the focus on the form",
       [&] {
         return once([&] {
           SetFocus(FForm->Handle());
           PressKey(VK_RETURN);
         });
       },
       mrOk, 1, 0},
      {"Enter with the focus on the other button",
       [&] {
         return once([&] {
           // Enter goes to the focused button and not to the default one, so this case expects no
           // OK click and one click on the other.
           SetFocus(other.Handle());
           PressKey(VK_RETURN);
         });
       },
       mrNone, 0, 1},
      {"clicked from code", [&] { return once([&] { ok.Click(); }); }, mrOk, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.How);
    okClicks = otherClicks = 0;
    TestSteps steps = {[&] { return GetForegroundWindow() == FForm->Handle(); }};
    Then(steps, c.Act());
    if (c.Result == mrNone) {
      // The form stays open: closed here once the click was handled.
      steps.push_back([&] { return otherClicks == 1; });
      steps.push_back([&] {
        // mrNone would not end the showing, and no button here gives mrNone - 1, so getting it
        // back proves that this step closed the form.
        FForm->ModalResult = mrNone - 1;
        return true;
      });
    }
    const int result = ShowModalWith(std::move(steps));
    EXPECT_EQ(result, c.Result == mrNone ? mrNone - 1 : c.Result);
    EXPECT_EQ(okClicks, c.OkClicks);
    EXPECT_EQ(otherClicks, c.OtherClicks);
  }

  // A button without a modal result runs its handler and leaves the form open.
  okClicks = otherClicks = 0;
  bool openAfterOther = false;
  TestSteps steps = {[&] { return GetForegroundWindow() == FForm->Handle(); }};
  Then(steps, ClickSteps(other.Handle()));
  steps.push_back([&] { return otherClicks == 1; });
  steps.push_back([&] {
    // The state is read inside the showing, since the form is closed by the time ShowModalWith
    // returns. The OK click that follows then ends it with mrOk.
    openAfterOther = FForm->Modal() && IsWindowVisible(FForm->Handle());
    ok.Click();
    return true;
  });
  EXPECT_EQ(ShowModalWith(std::move(steps)), mrOk);
  EXPECT_TRUE(openAfterOther);
  EXPECT_EQ(okClicks, 1);
}
