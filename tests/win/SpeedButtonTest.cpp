// Speed buttons on a form on the screen: clicks by real input, the focus, the glyph strips of
// the program's resources and what a flat button draws.

#include <gtest/gtest.h>

#include <string>

#include "support/ControlInput.h"
#include "win/HostForm.h"
#include "win/controls/SpeedButton.h"
#include "win/controls/SpinEdit.h"

namespace {

// What the button paints, in a memory bitmap of its size.
class Painted {
public:
  // The picture is taken once, in the constructor, because SendMessage returns only after the
  // button has painted. Later changes to the button do not alter it.
  explicit Painted(TSpeedButton& button) {
    UniqueWindowDc screen(button.Handle());
    FDc.Reset(CreateCompatibleDC(screen.Get()));
    // The bitmap is made from the window's DC: a new memory DC holds a 1 x 1 monochrome bitmap,
    // and one compatible with it would be monochrome too.
    FBitmap.Reset(CreateCompatibleBitmap(screen.Get(), button.Width(), button.Height()));
    FOld = SelectObject(FDc.Get(), FBitmap.Get());
    SendMessageA(button.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(FDc.Get()), PRF_CLIENT);
  }
  // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back before
  // the members are destroyed.
  ~Painted() { SelectObject(FDc.Get(), FOld); }
  COLORREF At(int x, int y) const { return GetPixel(FDc.Get(), x, y); }

private:
  UniqueMemoryDc FDc;
  UniqueHBitmap FBitmap;
  HGDIOBJ FOld = nullptr;
};

// Neither a grey nor the face colour that shows through the transparent parts.
bool IsColoured(COLORREF c) {
  // A grey has equal red, green and blue: RGB(128, 128, 128) is rejected and RGB(128, 0, 0)
  // accepted. The face colour is tested separately because a colour scheme may tint it.
  return c != GetSysColor(COLOR_BTNFACE) && (GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c));
}

POINT Outside(HWND form) {
  RECT r;
  GetWindowRect(form, &r);
  // The point is in screen coordinates, 40 pixels beyond the form's bottom-right corner.
  return POINT{r.right + 40, r.bottom + 40};
}

}  // namespace

TEST(SpeedButton, AClickRunsTheHandlerAndLeavesTheFocusWhereItWas) {
  HostFormSession session;
  auto& edit = session.Form().Place<TSpinEdit>(session.Form(), 10, 10, 41, 22);
  auto& button = session.Form().Place<TSpeedButton>(session.Form(), 60, 10, 25, 25);
  button.SetFlat(true);
  int clicks = 0;
  button.OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &button);
    ++clicks;
  };
  edit.SetFocus();
  ASSERT_TRUE(edit.Focused());

  MouseClickAt(MiddleOf(button.Handle()));
  // Real input arrives through the message queue, so the test has to pump messages until the
  // handler has run.
  ASSERT_TRUE(PumpMessagesUntil([&] { return clicks == 1; }));
  EXPECT_TRUE(edit.Focused());
  EXPECT_FALSE(GetWindowLongA(button.Handle(), GWL_STYLE) & WS_TABSTOP);
  // Without WS_TABSTOP the Tab key passes the button by as well, so the edit's next stop must be
  // some other control.
  EXPECT_NE(GetNextDlgTabItem(session.Form().Handle(), edit.Handle(), FALSE), button.Handle());

  // Even a focus given from code goes straight back.
  SetFocus(button.Handle());
  // No pumping is needed here, since SetFocus sends its messages directly and the focus has
  // already returned.
  EXPECT_TRUE(edit.Focused());

  // A click from code runs the handler as a user's click does.
  button.Click();
  EXPECT_EQ(clicks, 2);
}

TEST(SpeedButton, APressReleasedOutsideOrOnADisabledButtonRunsNothing) {
  HostFormSession session;
  auto& button = session.Form().Place<TSpeedButton>(session.Form(), 60, 10, 105, 17);
  button.SetCaption("Применить");
  int clicks = 0;
  button.OnClick = [&](TObject*) { ++clicks; };

  const POINT centre = MiddleOf(button.Handle());
  PressAt(centre);
  // Waiting for the pressed state makes sure the button saw the press before the release is sent
  // elsewhere.
  ASSERT_TRUE(PumpMessagesUntil([&] { return button.Pressed(); }));
  ReleaseAt(Outside(session.Form().Handle()));
  // The button captures the mouse while pressed, so it learns of a release outside itself; the
  // lost capture shows that it has handled it.
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetCapture() == nullptr; }));
  // Emptying the queue gives a wrongly sent click the chance to arrive before the count is
  // checked.
  HandleQueuedMessages();
  EXPECT_EQ(clicks, 0);

  button.SetEnabled(false);
  MouseClickAt(centre);
  HandleQueuedMessages();
  EXPECT_EQ(clicks, 0);
  button.SetEnabled(true);
  // The same point works once the button is enabled again, so the zero above came from the
  // disabled state and not from a missed click.
  MouseClickAt(centre);
  ASSERT_TRUE(PumpMessagesUntil([&] { return clicks == 1; }));
}

TEST(SpeedButton, AFlatButtonShowsItsEdgeOnlyUnderTheMouse) {
  HostFormSession session;
  auto& flat = session.Form().Place<TSpeedButton>(session.Form(), 60, 10, 25, 25);
  flat.SetFlat(true);
  auto& plain = session.Form().Place<TSpeedButton>(session.Form(), 100, 10, 105, 17);
  plain.SetCaption("Старт");
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);

  // The pointer may be anywhere when the test starts, so it is moved away first.
  PlacePointer(Outside(session.Form().Handle()));
  HandleQueuedMessages();
  EXPECT_EQ(Painted(flat).At(0, 0), face);
  // A button that is not flat shows its edge even with the mouse elsewhere.
  EXPECT_NE(Painted(plain).At(plain.Width() - 1, plain.Height() - 1), face);

  PlacePointer(MiddleOf(flat.Handle()));
  // The hover state follows from a mouse message, so painting before it is set would still show
  // the flat look.
  ASSERT_TRUE(PumpMessagesUntil([&] { return flat.MouseInControl(); }));
  // The edge looks raised: light at the top left, shadow at the bottom right.
  EXPECT_EQ(Painted(flat).At(0, 0), highlight);
  EXPECT_EQ(Painted(flat).At(flat.Width() - 1, flat.Height() - 1), GetSysColor(COLOR_BTNSHADOW));

  PlacePointer(Outside(session.Form().Handle()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !flat.MouseInControl(); }));
  EXPECT_EQ(Painted(flat).At(0, 0), face);
}

struct GlyphCase {
  const char* Resource;
  // The side of one square image; the bitmap in the resource holds two side by side and is twice
  // as wide.
  int Size;
};

class SpeedButtonGlyph : public testing::TestWithParam<GlyphCase> {};

TEST_P(SpeedButtonGlyph, IsAStripOfANormalAndADisabledImage) {
  const GlyphCase glyph = GetParam();
  HostFormSession session;
  auto& button = session.Form().Place<TSpeedButton>(session.Form(), 60, 10, 25, 25);
  button.SetFlat(true);
  button.LoadGlyph(Application.Instance(), glyph.Resource);
  EXPECT_EQ(button.NumGlyphs(), 2);
  BITMAP info{};
  ASSERT_TRUE(GetObjectA(button.Glyph(), sizeof(info), &info));
  // For a size of 16 the strip is 32 x 16.
  EXPECT_EQ(info.bmWidth, 2 * glyph.Size);
  EXPECT_EQ(info.bmHeight, glyph.Size);
  EXPECT_EQ(info.bmBitsPixel, 4);

  // The glyph sits in the middle; its bottom-left corner is transparent.
  const int left = (25 - glyph.Size) / 2;
  // Integer division rounds down: size 16 gives an offset of 4, and size 18 gives 3.
  const int top = (25 - glyph.Size) / 2;
  int normalColoured = 0, disabledColoured = 0, differing = 0;
  {
    // The first picture must be taken before the button is disabled; both then stay alive for the
    // comparison.
    Painted enabled(button);
    button.SetEnabled(false);
    Painted disabled(button);
    EXPECT_EQ(enabled.At(left, top + glyph.Size - 1), GetSysColor(COLOR_BTNFACE));
    for (int y = 0; y < glyph.Size; ++y)
      for (int x = 0; x < glyph.Size; ++x) {
        const COLORREF a = enabled.At(left + x, top + y), b = disabled.At(left + x, top + y);
        if (a != b) ++differing;
        if (IsColoured(a)) ++normalColoured;
        if (IsColoured(b)) ++disabledColoured;
      }
  }
  // A coloured picture when enabled, only greys when disabled.
  EXPECT_GT(normalColoured, 10);
  EXPECT_EQ(disabledColoured, 0);
  // Without this count, a disabled image that differed hardly at all could pass unnoticed.
  EXPECT_GT(differing, 10);
}

INSTANTIATE_TEST_SUITE_P(ToolButtons, SpeedButtonGlyph,
                         testing::Values(GlyphCase{"GLYPH_ADD", 16}, GlyphCase{"GLYPH_CLEAR", 16},
                                         GlyphCase{"GLYPH_DELETE", 16}, GlyphCase{"GLYPH_SETCURRENT", 16},
                                         GlyphCase{"GLYPH_HELP", 16}, GlyphCase{"GLYPH_CLOSE", 18}),
                         [](const testing::TestParamInfo<GlyphCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, which the resource names satisfy.
                           return std::string(info.param.Resource);
                         });
