// The About box as the user meets it: its window, its controls with their places and texts,
// the links that look like links and hand their addresses to the shell while the box stays
// open, and the ways the box closes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AboutBoxSession.h"
#include "support/DeferredCall.h"
#include "support/ScreenCapture.h"
#include "support/UserInput.h"
#include "support/WindowPicture.h"
#include "support/WineTestSupport.h"
#include "win/controls/Button.h"
#include "win/controls/Image.h"
#include "win/controls/Label.h"
#include "win/controls/Panel.h"
#include "win/graphics/Bitmap.h"
#include "win/system/Handles.h"
#include "win/window/Application.h"

namespace {

// GetWindowRect answers in screen coordinates, so the rectangle is mapped into the parent's client
// area, its two corners taken as two points. A child at screen x 108 in a parent whose client area
// starts at 100 gives left 8.
RECT BoundsInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The shell's handlers of web and mail addresses are replaced, for this test prefix, by a
// small program that writes each address it is given into a record file.
class LinkRecorder {
public:
  // Must run before a link is clicked, since the shell looks the command up at that moment. Both
  // the program and the record file are quoted because their paths may hold spaces, and the shell
  // puts the address in place of %1.
  LinkRecorder() : FRecord(MakeTemporaryDirectory("links") + "opened.txt") {
    const std::string command = "\"" + TestProgramDirectory() + "about_link_sink.exe\" \"" + FRecord + "\" \"%1\"";
    for (const char* key : {"http\\shell\\open\\command", "mailto\\shell\\open\\command"}) {
      UniqueHKey handle;
      RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, handle.Put(), nullptr);
      // The null name sets the key's default value, where the shell looks for the command. The
      // size of a REG_SZ value counts the closing zero, hence the 1 added to the length.
      RegSetValueExA(handle.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                     static_cast<DWORD>(command.size() + 1));
    }
  }
  // The addresses opened so far, one per line.
  std::string Opened() const { return ReadFileBytes(FRecord); }

private:
  // Read again at each call of Opened, because other processes write the file while the test runs.
  std::string FRecord;
};

}  // namespace

TEST(AboutBox, WindowIsAFixedDialogOwnedByTheApplication) {
  AboutBoxSession session;
  HWND window = session.Box().Handle();
  EXPECT_EQ(TextOf(window), "О программе");
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 298);
  EXPECT_EQ(client.bottom, 213);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  // WS_CAPTION is made of two bits, so the masked style is compared with the whole value; a plain
  // truth test would pass with just one of them, such as a thin border.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU) << "the close box";
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
  EXPECT_EQ(GetWindow(window, GW_OWNER), Application.Handle());
  EXPECT_FALSE(IsWindowVisible(window)) << "the box is created hidden";
  // GetSysColorBrush hands out the system's own shared brush for a colour, so comparing the
  // handles is enough.
  EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), reinterpret_cast<LONG_PTR>(GetSysColorBrush(COLOR_BTNFACE)));
}

TEST(AboutBox, ControlsHaveTheirPlacesAndTexts) {
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  box.Handle();
  struct Case {
    const char* Name;
    TWinControl* Control;
    const char* WindowClass;
    TWinControl* Parent;
    int Left, Top, Width, Height;  // 0 x 0: the label's own text size
    std::string Text;
  };
  const std::vector<Case> cases = {
      {"Panel1", box.Panel1, "TPanel", &box, 8, 8, 281, 161, ""},
      {"ProgramIcon", box.ProgramIcon, "KorvexImage", box.Panel1, 8, 8, 60, 39, ""},
      {"ProductName", box.ProductName, "TLabel", box.Panel1, 96, 16, 0, 0, "Solvanta' Tapestrel"},
      {"Version", box.Version, "TLabel", box.Panel1, 96, 40, 0, 0, "Версия 2.51 Build 30-nov-2000"},
      {"Copyright", box.Copyright, "TLabel", box.Panel1, 8, 64, 0, 0, box.Copyright->Caption()},
      {"LabelWWW", box.LabelWWW, "TLabel", box.Panel1, 8, 88, 0, 0, "http://www.example.com/tapestrel/"},
      {"Label1WWW2", box.Label1WWW2, "TLabel", box.Panel1, 8, 112, 0, 0, "http://tapestrel.example.org/"},
      {"LabelEMail", box.LabelEMail, "TLabel", box.Panel1, 8, 136, 0, 0, "support@example.com"},
      {"OKButton", box.OKButton, "Button", &box, 111, 180, 75, 25, "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Ends the test at a missing control, since the lines below use the pointer at once.
    ASSERT_NE(c.Control, nullptr);
    HWND window = c.Control->Handle();
    EXPECT_EQ(c.Control->Name(), c.Name);
    EXPECT_EQ(ClassOf(window), c.WindowClass);
    EXPECT_EQ(GetParent(window), c.Parent->Handle());
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(TextOf(window), c.Text);
    const RECT r = BoundsInParent(window);
    EXPECT_EQ(r.left, c.Left);
    EXPECT_EQ(r.top, c.Top);
    if (c.Width != 0) {
      EXPECT_EQ(r.right - r.left, c.Width);
      EXPECT_EQ(r.bottom - r.top, c.Height);
    } else {
      // A label is as large as its text in its font, and lies inside the panel's bevels.
      auto* label = static_cast<TLabel*>(c.Control);
      // A device context starts with the system font, so the label's font has to be selected
      // before the text is measured; otherwise the extent would belong to another font.
      UniqueWindowDc dc(window);
      TSelectObjectScope font(dc.Get(), label->Font());
      SIZE extent;
      GetTextExtentPoint32A(dc.Get(), c.Text.c_str(), static_cast<int>(c.Text.size()), &extent);
      EXPECT_FALSE(c.Text.empty());
      EXPECT_EQ(r.right - r.left, extent.cx);
      EXPECT_EQ(r.bottom - r.top, extent.cy);
      // The panel is 281 wide and its last 2 pixels are left to the bevel, so a label may reach
      // 279 at most.
      EXPECT_LE(r.right, 281 - 2);
    }
  }
  // Panel1 comes first in the tab order, then OKButton; only the button takes the focus.
  EXPECT_EQ(GetWindow(box.Handle(), GW_CHILD), box.Panel1->Handle());
  EXPECT_EQ(GetWindow(box.Panel1->Handle(), GW_HWNDNEXT), box.OKButton->Handle());
  // With no starting control the search gives the first one that has the tab stop style. The panel
  // stands earlier in the window order, so getting the button shows that the panel is passed over.
  EXPECT_EQ(GetNextDlgTabItem(box.Handle(), nullptr, FALSE), box.OKButton->Handle());
  EXPECT_EQ(box.Panel1->BevelInner(), bvRaised);
  EXPECT_EQ(box.Panel1->BevelOuter(), bvLowered);
  EXPECT_TRUE(box.Panel1->ParentColor());
  EXPECT_EQ(box.OKButton->ModalResult, mrOk);
  // The button type is a number in the low style bits, not a flag, so it is masked out before the
  // comparison.
  EXPECT_EQ(GetWindowLongA(box.OKButton->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST(AboutBox, TextsUseTheFormFont) {
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  for (TLabel* label : {box.ProductName, box.Version, box.Copyright, box.LabelWWW, box.Label1WWW2, box.LabelEMail}) {
    LOGFONTA font{};
    GetObjectA(label->Font(), sizeof(font), &font);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    // A negative height asks for the height of the characters without the internal leading: 8
    // points at 96 dots per inch are 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    EXPECT_EQ(font.lfHeight, -11);
  }
  LOGFONTA buttonFont{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(box.OKButton->Handle(), WM_GETFONT, 0, 0)), sizeof(buttonFont),
             &buttonFont);
  EXPECT_STREQ(buttonFont.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(buttonFont.lfHeight, -11);
}

TEST(AboutBox, LinksAreBlueUnderlinedWithAHandCursor) {
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  const COLORREF blue = RGB(0, 0, 255);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  for (TLabel* link : {box.LabelWWW, box.Label1WWW2, box.LabelEMail}) {
    SCOPED_TRACE(link->Name());
    LOGFONTA font{};
    GetObjectA(link->Font(), sizeof(font), &font);
    EXPECT_TRUE(font.lfUnderline);
    EXPECT_EQ(link->Cursor(), crHandPoint);
    // Painted: blue text with a blue underline across the whole text.
    const WindowPicture picture(link->Handle());
    int underlineRow = -1;
    // Looks for a row that is blue over at least nine tenths of the width, 90 of 100 pixels for
    // example, which rows of letters with their gaps do not reach. The lowest such row wins, and
    // it must lie in the lower half; with none found the row stays -1 and the check fails.
    for (int y = 0; y < picture.Height(); ++y)
      if (picture.CountInRow(y, blue) >= picture.Width() * 9 / 10) underlineRow = y;
    EXPECT_GE(underlineRow, picture.Height() / 2) << "no underline";
    // No pixel may have the normal text colour. The check means something only while that system
    // colour differs from pure blue.
    EXPECT_EQ(picture.Count(text), 0);
  }
  EXPECT_FALSE(box.LabelWWW->Transparent());
  EXPECT_EQ(box.LabelWWW->Color(), clBtnFace);
  for (TLabel* label : {box.ProductName, box.Version, box.Copyright}) {
    SCOPED_TRACE(label->Name());
    LOGFONTA font{};
    GetObjectA(label->Font(), sizeof(font), &font);
    EXPECT_FALSE(font.lfUnderline);
    const WindowPicture picture(label->Handle());
    EXPECT_GT(picture.Count(text), 0);
    EXPECT_EQ(picture.Count(blue), 0);
  }
}

TEST(AboutBox, ShowsThePointingHandOverALink) {
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  // A system cursor loaded without an instance is shared, so the handle can be compared directly
  // with the one GetCursorInfo reports.
  const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  // Builds a step that is true when the hand is shown and expected, or not shown and not expected.
  // Both values are copied into the inner function, because it runs later, inside the modal loop,
  // when this call has long returned.
  auto cursorIsHand = [hand](bool expected) {
    return [expected, hand] {
      CURSORINFO info{};
      // GetCursorInfo fails unless the structure's size is filled in first.
      info.cbSize = sizeof(info);
      GetCursorInfo(&info);
      return (info.hCursor == hand) == expected;
    };
  };
  // A hand over a link, then the arrow again over the product name.
  TestSteps steps = MoveMouseSteps(box.LabelEMail->Handle());
  steps.push_back(cursorIsHand(true));
  Then(steps, MoveMouseSteps(box.ProductName->Handle()));
  steps.push_back(cursorIsHand(false));
  // Setting ModalResult ends the showing, so this must be the last step; a step placed after it
  // would have no modal loop to run in.
  steps.push_back([&] {
    box.ModalResult = mrOk;
    return true;
  });
  EXPECT_EQ(ShowModalWith(box, std::move(steps)), mrOk);
}

TEST(AboutBox, IsCentredOnTheScreenWhenShown) {
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  RECT placed{};
  // The rectangle is taken inside the showing, while the box is on the screen, and compared after
  // it.
  ShowModalWith(box, {[&] {
                  GetWindowRect(box.Handle(), &placed);
                  box.ModalResult = mrOk;
                  return true;
                }});
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // The work area leaves out the taskbar. One pixel of tolerance covers the integer halves: a box
  // 305 wide in a work area 1024 wide may lie from 359 to 664, whose middle is 511 against 512.
  EXPECT_NEAR((placed.left + placed.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST(AboutBox, ClosesByOkEnterOrCloseBoxAndLivesOn) {
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  struct Case {
    const char* How;
    // A function and not a finished list, so the steps are built when the case's turn comes.
    std::function<TestSteps()> Close;
    int Result;
  };
  // Taken once before the first showing. The last check of each round compares with it, so a box
  // that was destroyed and built again would be noticed.
  HWND window = box.Handle();
  const std::vector<Case> cases = {
      {"OK clicked", [&] { return ClickSteps(box.OKButton->Handle()); }, mrOk},
      {"Enter pressed",
       [] {
         return TestSteps{[] {
           PressKey(VK_RETURN);
           return true;
         }};
       },
       mrOk},
      {"close box",
       [&] {
         return TestSteps{[&] {
           // Posted and not sent, so this step returns before the box handles its closing.
           PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
           return true;
         }};
       },
       mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.How);
    bool modalInside = false;
    // The first step waits for the box to be in the foreground, because a key press goes to
    // whatever window has it. The second notes the state while the box is still open, since after
    // ShowModalWith returns it can no longer be seen.
    TestSteps steps = {[&] { return GetForegroundWindow() == window; },
                       [&] {
                         modalInside = box.Modal() && IsWindowVisible(window);
                         return true;
                       }};
    const int result = ShowModalWith(box, Then(steps, c.Close()));
    EXPECT_TRUE(modalInside);
    EXPECT_EQ(result, c.Result);
    EXPECT_FALSE(box.Modal());
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(box.Handle(), window) << "the same box serves every showing";
  }
}

TEST(AboutBox, LinksOpenTheirAddressesAndTheBoxStaysModal) {
  // Declared before the session, so the handlers are in place before the box exists and the
  // recorder outlives it.
  LinkRecorder recorder;
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  TFormMain& main = session.Main();
  // The main window is on the screen before the box opens, so its disabling during the showing and
  // its enabling afterwards are tested on a shown window.
  main.Show();
  struct Case {
    TLabel* Link;
    std::string Opened;
  };
  // The mail label shows the bare address, while the shell must receive it with mailto: in front.
  const std::vector<Case> cases = {
      {box.LabelWWW, "http://www.example.com/tapestrel/\n"},
      {box.Label1WWW2, "http://tapestrel.example.org/\n"},
      {box.LabelEMail, "mailto:support@example.com\n"},
  };
  std::vector<std::function<bool()>> steps = {[&] { return GetForegroundWindow() == box.Handle(); },
                                              [] {
                                                SaveScreenPng(ArtefactsDirectory() + "about-box.png");
                                                return true;
                                              }};
  std::string expected;
  for (const Case& c : cases) {
    expected += c.Opened;
    // A click on the link as the user makes it; the stand-in program opens no window, so the box
    // keeps the foreground and the pointer.
    Then(steps, ClickSteps(c.Link->Handle()));
    // The record file grows with each click, so each step waits for all addresses up to its own:
    // one line, then two, then three. The text is copied into the step; held by reference it would
    // already hold all three lines when the first step runs, and that step could not succeed.
    steps.push_back([&, expected] { return recorder.Opened() == expected; });
    // The steps run after this loop has ended. They may still use c, which refers to an element of
    // cases, and that table lives until the end of the test.
    steps.push_back([&] {
      SCOPED_TRACE(c.Link->Name());
      EXPECT_TRUE(box.Modal());
      EXPECT_TRUE(IsWindowVisible(box.Handle()));
      EXPECT_TRUE(IsWindowEnabled(box.Handle()));
      EXPECT_EQ(GetForegroundWindow(), box.Handle());
      EXPECT_FALSE(IsWindowEnabled(main.Handle())) << "the settings window waits for the box";
      return true;
    });
  }
  Then(steps, ClickSteps(box.OKButton->Handle()));
  // Each link starts a program of its own through the shell, which takes seconds under load.
  EXPECT_EQ(ShowModalWith(box, std::move(steps), std::chrono::seconds(120)), mrOk);
  // Checked again after the closing, so an address opened twice or by the OK click would show up
  // as an extra line.
  EXPECT_EQ(recorder.Opened(), expected);
  EXPECT_TRUE(IsWindowEnabled(main.Handle()));
}

TEST(AboutBox, ProgramIconShowsTheProductPictureOf60By39At24Bits) {
  AboutBoxSession session;
  TImage& icon = *session.Box().ProgramIcon;
  TBitmap* picture = icon.Picture().Bitmap();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 60);
  EXPECT_EQ(picture->Height(), 39);
  EXPECT_EQ(picture->BitsPerPixel(), 24);
  EXPECT_FALSE(icon.Stretch());
  // Painted as drawn: the picture's own pixels, corner to corner.
  UniqueHBitmap resource(static_cast<HBITMAP>(
      LoadImageA(Application.Instance(), "PRODUCTPICTURE", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  ASSERT_TRUE(resource);
  UniqueMemoryDc source(CreateCompatibleDC(nullptr));
  TSelectObjectScope select(source.Get(), resource.Get());
  const WindowPicture painted(icon.Handle());
  // The sizes are asserted first, so the loops below stay inside the painted picture.
  ASSERT_EQ(painted.Width(), 60);
  ASSERT_EQ(painted.Height(), 39);
  // Each differing pixel adds 1, so a wrong picture gives one failure with a count out of 60 * 39
  // = 2340 and not a failure for each pixel.
  int differing = 0;
  for (int y = 0; y < 39; ++y)
    for (int x = 0; x < 60; ++x) differing += painted.At(x, y) != GetPixel(source.Get(), x, y);
  EXPECT_EQ(differing, 0);
}
