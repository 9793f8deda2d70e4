// The settings window itself: caption, frame without title-bar buttons, size, icon, font,
// place on the screen, the close button, tooltips, what the screen shows of its controls, and
// screenshots of it for people to look at.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/ControlInput.h"
#include "support/MainFormSession.h"
#include "support/ScreenCapture.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Image.h"
#include "win/controls/Label.h"
#include "win/controls/ListView.h"
#include "win/controls/SpeedButton.h"
#include "win/controls/SpinEdit.h"
#include "win/window/Application.h"

namespace {

// These tests look at the settings window from outside: style bits and hit tests for the frame,
// messages for icon and font, pointer moves and clicks, and screen pixels for what is drawn. Those
// that depend on the screen or the pointer first call ShowInFront, then handle messages until each
// effect has come, because showing, tooltips and painting take time. Session must stay declared
// before Form, which is a reference taken from it. The screenshots are only saved; no test
// compares them. Sizes hold at 96 pixels per inch.
class FormMainWindow : public testing::Test {
protected:
  // A failed wait is recorded but returns only from this helper; the calling test goes on.
  void ShowInFront() {
    Form.Show();
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == Form.Handle(); }));
  }

  MainFormSession Session;
  TFormMain& Form = Session.Form();
};

// Saves the screen inside `area` (the whole screen when none) as <name>.png among the test's
// artefacts.
void SaveScreenshot(const std::string& name, const RECT* area = nullptr) {
  SaveScreenPng(ArtefactsDirectory() + name + ".png", area);
}

// `param` carries the address of the vector to fill. TRUE keeps the enumeration going; FALSE would
// end it at this child.
BOOL CALLBACK CollectVisibleWindow(HWND child, LPARAM param) {
  if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
  return TRUE;
}

// Whether the screen shows more than one colour where the window is.
bool ShowsSomething(HWND window) {
  const std::vector<std::uint32_t> pixels = ScreenPixels(WindowRectOf(window));
  // Comparing with the first pixel is enough: if none differs from it, all are equal. With no
  // pixels the loop does not run, front() is not reached and the answer is false.
  for (std::uint32_t pixel : pixels)
    if (pixel != pixels.front()) return true;
  return false;
}

}  // namespace

TEST_F(FormMainWindow, HasACaptionOnlyTitleBarAndAFixedDialogFrame) {
  HWND window = Form.Handle();
  EXPECT_EQ(TextOf(window), "Solvanta' Tapestrel");
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a plain test
  // would pass with a border alone.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_FALSE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  EXPECT_EQ(Form.ClientWidth(), 393);
  EXPECT_EQ(Form.ClientHeight(), 407);

  // The frame offers no edge or corner to drag, and the title bar no button.
  ShowInFront();
  RECT r;
  GetWindowRect(window, &r);
  const int middleX = (r.left + r.right) / 2, middleY = (r.top + r.bottom) / 2;
  // A RECT's right and bottom lie just outside the window, so 1 is taken off to stay on its last
  // pixels.
  const POINT edges[] = {
      {r.left, middleY}, {r.right - 1, middleY}, {middleX, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.left, r.top}};
  for (const POINT& edge : edges) {
    // WM_NCHITTEST takes screen coordinates and answers with the part of the window at that point.
    // A sizing edge would answer HTLEFT, HTBOTTOMRIGHT or the like, none of which is accepted.
    const LRESULT hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y));
    EXPECT_TRUE(hit == HTBORDER || hit == HTCAPTION || hit == HTNOWHERE) << edge.x << "," << edge.y << ": " << hit;
  }
  RECT client;
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  // Halfway between the top of the window and the top of its client area, which is in the title
  // bar whatever its height.
  const int titleY = (r.top + client.top) / 2;
  // Fifteen probes, 4 pixels apart, cover the last 60 pixels, where title-bar buttons would be.
  // The steps are narrower than a button, so none could lie between two probes.
  for (int x = client.right - 60; x < client.right; x += 4) {
    const LRESULT hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, titleY));
    EXPECT_TRUE(hit == HTCAPTION || hit == HTBORDER) << x << ": " << hit;
  }
}

TEST_F(FormMainWindow, CarriesTheProgramsIconAndTheDialogFont) {
  // The program's icon at the system's two sizes (32 and 16 at 96 pixels per inch).
  for (const auto& [kind, size] : {std::pair{ICON_BIG, 32}, std::pair{ICON_SMALL, 16}}) {
    HICON icon = reinterpret_cast<HICON>(SendMessageA(Form.Handle(), WM_GETICON, kind, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof(mask), &mask);
    // The width is compared and not the height, because the mask of an icon without a colour
    // bitmap is twice as high as the icon.
    EXPECT_EQ(mask.bmWidth, size);
    // GetIconInfo makes new bitmaps that the caller must delete; hbmColor is null for a black and
    // white icon. The icon itself stays with the window and is not destroyed.
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
  }
  EXPECT_EQ(Form.Color, COLOR_BTNFACE);
  EXPECT_TRUE(Form.ShowHint);

  // The casts give the list a single element type. A group box, a time field and a check box stand
  // for the other controls.
  for (TWinControl* control :
       {static_cast<TWinControl*>(Form.GroupBoxPictures), static_cast<TWinControl*>(Form.EditMin),
        static_cast<TWinControl*>(Form.CheckBoxStart)}) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control->Handle(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << control->Name();
    LOGFONTA logfont{};
    GetObjectA(font, sizeof(logfont), &logfont);
    EXPECT_STREQ(logfont.lfFaceName, "MS Sans Serif");
    // A negative height is the height of the characters without internal leading: 8 points at 96
    // per inch are 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(logfont.lfHeight, -11);
    EXPECT_EQ(logfont.lfCharSet, DEFAULT_CHARSET);
  }
}

TEST_F(FormMainWindow, OpensCentredAndTheCloseButtonHidesItToReopenInThePlaceItHad) {
  ShowInFront();
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT first;
  GetWindowRect(Form.Handle(), &first);
  // Halving whole pixels can lose one, so the centres may differ by 1.
  EXPECT_NEAR((first.left + first.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((first.top + first.bottom) / 2, (work.top + work.bottom) / 2, 1);

  // Moved off the centre, so that reopening at 20, 30 can be told from being centred again.
  // SWP_NOSIZE makes the two zeros count for nothing.
  SetWindowPos(Form.Handle(), nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The button's place is read after the move; a point taken earlier would miss it.
  MouseClickAt(MiddleOf(Form.ButtonClose->Handle()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(Form.Handle()); }));
  EXPECT_FALSE(Form.Visible());

  ShowInFront();
  RECT again;
  GetWindowRect(Form.Handle(), &again);
  EXPECT_EQ(again.left, 20);
  EXPECT_EQ(again.top, 30);
}

TEST_F(FormMainWindow, ControlsShowTheirHintsAsTooltips) {
  ShowInFront();
  HWND tooltip = TooltipOf(Form.Handle());
  ASSERT_NE(tooltip, nullptr);
  PlacePointer(MiddleOf(Form.ButtonDeletePicture->Handle()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(tooltip); }));
  EXPECT_EQ(TextOf(tooltip), "Удалить выделенные рисунки из списка");
  RECT window, tip, both;
  GetWindowRect(Form.Handle(), &window);
  GetWindowRect(tooltip, &tip);
  // A tooltip may reach beyond the window, so the picture takes in both, with a margin of 8
  // pixels.
  UnionRect(&both, &window, &tip);
  InflateRect(&both, 8, 8);
  SaveScreenshot("settings-window-tooltip", &both);

  // The list, too, below its column headers.
  PlacePointer(POINT{2, 2});
  // The first tooltip must be gone before the pointer goes to the list, or the next wait would end
  // at once on the old one.
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(tooltip); }));
  RECT list;
  GetWindowRect(Form.ListViewPictures->Handle(), &list);
  PlacePointer(POINT{(list.left + list.right) / 2, list.bottom - 30});
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(tooltip); }));
  EXPECT_EQ(TextOf(tooltip), "Список картинок");
}

TEST_F(FormMainWindow, EveryControlIsDrawnOnTheScreenAndEachStateChangeShows) {
  ShowInFront();
  // Away from the window, so that no button shows its edge and no tooltip covers anything.
  PlacePointer(POINT{2, 2});
  // Holds until no tool button believes the pointer is over it and the tooltip is hidden, since
  // both would alter the pixels read below.
  ASSERT_TRUE(PumpMessagesUntil([&] {
    for (TSpeedButton* button : {Form.ButtonLoadPicture, Form.ButtonClearPicture, Form.ButtonDeletePicture,
                                 Form.ButtonSetCurrent, Form.ButtonHelp, Form.ButtonClose})
      if (button->MouseInControl()) return false;
    return !IsWindowVisible(TooltipOf(Form.Handle()));
  }));
  Form.Repaint();
  // Pixels are read from the screen, so the test waits for the repaint to arrive there; reading
  // sooner could catch the old picture.
  ASSERT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(Form.Handle()); }));
  SaveScreenshot("desktop-with-settings-window");
  const RECT window = WindowRectOf(Form.Handle());
  SaveScreenshot("settings-window", &window);

  // Every control with something to show shows it: its place on the screen is no flat colour.
  std::vector<HWND> shown;
  EnumChildWindows(Form.Handle(), CollectVisibleWindow, reinterpret_cast<LPARAM>(&shown));
  int checked = 0;
  for (HWND child : shown) {
    TWinControl* control = TWinControl::FromHandle(child);
    if (control == static_cast<TWinControl*>(Form.Image1) || control == static_cast<TWinControl*>(Form.LabelSize))
      continue;  // no picture chosen yet
    // A child window may have no control of its own, in which case FromHandle gives null and the
    // window class names it in the trace.
    SCOPED_TRACE(control ? control->Name() : ClassOf(child));
    EXPECT_TRUE(ShowsSomething(child));
    ++checked;
  }
  // Without this, an enumeration that found no visible child would pass with nothing checked.
  EXPECT_GT(checked, 0);

  // The disabled look of a tool button, the choice of the other radio buttons, check boxes,
  // a new text in a time field, a tool button under the mouse: each changes what its control
  // shows.
  struct Change {
    const char* What;
    // The control whose pixels are compared before and after Make.
    TWinControl* Control;
    std::function<void()> Make;
  };
  const std::vector<Change> changes = {
      {"disabled", Form.ButtonSetCurrent, [&] { Form.ButtonSetCurrent->SetEnabled(false); }},
      {"random order", Form.RadioButtonRandom, [&] { Form.RadioButtonRandom->SetChecked(true); }},
      {"change picture", Form.RadioButtonChangePic, [&] { Form.RadioButtonChangePic->SetChecked(true); }},
      {"start with Windows", Form.CheckBoxStart,
       [&] { Form.CheckBoxStart->SetChecked(!Form.CheckBoxStart->Checked()); }},
      {"preview", Form.CheckBoxPreview, [&] { Form.CheckBoxPreview->SetChecked(!Form.CheckBoxPreview->Checked()); }},
      {"hours", Form.EditHour, [&] { Form.EditHour->SetText("596"); }},
  };
  // The changes add up. Each is compared with the screen just before it, so the earlier ones do
  // not count as a difference.
  for (const Change& change : changes) {
    SCOPED_TRACE(change.What);
    const std::vector<std::uint32_t> before = ScreenPixels(WindowRectOf(change.Control->Handle()));
    change.Make();
    Form.Repaint();
    ASSERT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(Form.Handle()); }));
    EXPECT_NE(before, ScreenPixels(WindowRectOf(change.Control->Handle())));
  }
  // The pointer is still in the corner, so this is the button's look without the mouse, to compare
  // with its look under it.
  const std::vector<std::uint32_t> away = ScreenPixels(WindowRectOf(Form.ButtonLoadPicture->Handle()));
  PlacePointer(MiddleOf(Form.ButtonLoadPicture->Handle()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return Form.ButtonLoadPicture->MouseInControl(); }));
  Form.Repaint();
  ASSERT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(Form.Handle()); }));
  EXPECT_NE(away, ScreenPixels(WindowRectOf(Form.ButtonLoadPicture->Handle()))) << "under the mouse";
  // Shows all the changes together with the button under the mouse, which is why ButtonSetCurrent
  // is enabled again only afterwards. The rectangle taken earlier still fits, as the test has not
  // moved the window.
  SaveScreenshot("settings-window-states", &window);
  Form.ButtonSetCurrent->SetEnabled(true);
}
