// The windows at the screen density of the prefix (its LogPixels, set before the program
// starts): the settings window and the About box grow by the density over 96, every caption
// fits its control in the control's own font, the pictures are the ones drawn for their size,
// and screenshots at each density for people to look at.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/WallpaperMode.h"
#include "pictures/PreviewSize.h"
#include "support/MainFormSession.h"
#include "support/MouseInput.h"
#include "support/ScreenCapture.h"
#include "support/UserInput.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "ui/about/AboutBoxSession.h"
#include "ui/main/DensityTable.h"
#include "ui/upTrayIcon/upTrayIcon.h"
#include "win/controls/Button.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Image.h"
#include "win/controls/Label.h"
#include "win/controls/ListView.h"
#include "win/controls/Panel.h"
#include "win/controls/SpeedButton.h"
#include "win/controls/SpinEdit.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/Icon.h"
#include "win/window/Application.h"
#include "win/window/ScreenDensity.h"

namespace {

// The window's client area has the size asked for (give or take the rounding of lengths), and
// the window's middle lies at the middle of the work area across. Gives the work area.
RECT ExpectClientSizeAndCentredAcross(HWND window, SIZE asked) {
  RECT client;
  GetClientRect(window, &client);
  EXPECT_NEAR(client.right, asked.cx, 2);
  EXPECT_NEAR(client.bottom, asked.cy, 2);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const RECT area = WindowRectOf(window);
  EXPECT_NEAR((area.left + area.right) / 2, (work.left + work.right) / 2, 1);
  return work;
}

HFONT FontOf(TWinControl& control) {
  if (auto* label = dynamic_cast<TLabel*>(&control)) return label->Font();
  return reinterpret_cast<HFONT>(SendMessageA(control.Handle(), WM_GETFONT, 0, 0));
}

SIZE TextExtent(HFONT font, const std::string& text) {
  UniqueWindowDc screen(nullptr);
  TSelectObjectScope selected(screen.Get(), font);
  SIZE extent{0, 0};
  GetTextExtentPoint32A(screen.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return extent;
}

RECT BoundsOf(const TWinControl& control) {
  return RECT{control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
}

// Every control of the form, depth first.
void Collect(TWinControl& parent, std::vector<TWinControl*>& controls) {
  for (TWinControl* child : parent.Controls()) {
    controls.push_back(child);
    Collect(*child, controls);
  }
}

// The room a control leaves its caption: a check box and a radio button put their mark (13
// pixels at 96 per inch) and a gap before it, a group box indents it by 8 on both sides, a
// button keeps its edges, a label is sized to its text. Not checked for other controls.
struct CaptionRoom {
  int Width = 0;
  int Height = 0;
  bool Checked = false;
};

CaptionRoom RoomOf(TWinControl& control) {
  const int width = control.Width(), height = control.Height();
  if (dynamic_cast<TCheckBox*>(&control) || dynamic_cast<TRadioButton*>(&control))
    return {width - Grown(13) - Grown(4), height, true};
  if (dynamic_cast<TGroupBox*>(&control)) return {width - 2 * Grown(8), height, true};
  if (dynamic_cast<TSpeedButton*>(&control) || dynamic_cast<TButton*>(&control))
    return {width - 2 * Grown(2), height - 2, true};
  if (dynamic_cast<TLabel*>(&control)) return {width, height, true};
  return {};
}

// Every caption of the form's buttons, check boxes, radio buttons, group boxes and labels fits
// its control; a label sized to its text runs into no other control beside it.
void ExpectCaptionsFit(TForm& form) {
  std::vector<TWinControl*> controls;
  Collect(form, controls);
  int checked = 0;
  for (TWinControl* control : controls) {
    const std::string caption = control->Caption();
    const CaptionRoom room = RoomOf(*control);
    if (!room.Checked || caption.empty()) continue;
    ++checked;
    const SIZE extent = TextExtent(FontOf(*control), caption);
    EXPECT_LE(extent.cx, room.Width) << control->Name() << " \"" << caption << "\" is cut: " << extent.cx
                                     << " pixels of text in " << room.Width;
    EXPECT_LE(extent.cy, room.Height) << control->Name() << " \"" << caption << "\": " << extent.cy
                                      << " pixels high in " << room.Height;
    if (!dynamic_cast<TLabel*>(control)) continue;
    const RECT label = BoundsOf(*control);
    for (TWinControl* sibling : control->Parent()->Controls()) {
      if (sibling == control || !sibling->Visible()) continue;
      RECT other = BoundsOf(*sibling), overlap;
      EXPECT_FALSE(IntersectRect(&overlap, &label, &other))
          << control->Name() << " \"" << caption << "\" runs into " << sibling->Name();
    }
  }
  EXPECT_GT(checked, 5) << form.Name();
}

void ShowInFront(TForm& form) {
  form.Show();
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == form.Handle(); }));
}

// The image of a group icon resource that the system takes for `size`, as an icon of its own.
struct ResourceIconImage {
  int Width = 0;
  UniqueHIcon Icon;
};

ResourceIconImage ResourceImageFor(const char* name, int size) {
  ResourceIconImage found;
  HRSRC group = FindResourceA(nullptr, name, RT_GROUP_ICON);
  if (!group) return found;
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(nullptr, group)));
  const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
  HRSRC image = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON);
  if (!image) return found;
  auto* bits = static_cast<BYTE*>(LockResource(LoadResource(nullptr, image)));
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bits);
  found.Width = header->biWidth;
  found.Icon.Reset(
      CreateIconFromResourceEx(bits, SizeofResource(nullptr, image), TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR));
  return found;
}

// The pixels of an icon drawn at its own size on white.
std::vector<COLORREF> IconPixels(HICON icon, int size) {
  UniqueWindowDc screen(nullptr);
  UniqueMemoryDc dc(CreateCompatibleDC(screen.Get()));
  UniqueHBitmap bitmap(CreateCompatibleBitmap(screen.Get(), size, size));
  TSelectObjectScope selected(dc.Get(), bitmap.Get());
  RECT all{0, 0, size, size};
  FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc.Get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc.Get(), x, y));
  return pixels;
}

}  // namespace

TEST(ScreenDensity, TheProgramDeclaresItselfAwareOfTheDensityAndSeesThePrefixOne) {
  // korvex.exe's manifest (which the test programs share) declares the awareness and asks for
  // no execution level, so that the list file's writes keep being redirected for a normal user.
  HMODULE program =
      LoadLibraryExA(WindowsPathOf(EnvironmentValue("KORVEX_EXE")).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  HRSRC resource = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
  ASSERT_NE(resource, nullptr);
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, resource))),
                             SizeofResource(program, resource));
  FreeLibrary(program);
  EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"),
            std::string::npos)
      << manifest;
  EXPECT_EQ(manifest.find("requestedExecutionLevel"), std::string::npos);
  EXPECT_TRUE(IsProcessDPIAware());

  EXPECT_EQ(ScreenPixelsPerInch(), Asked().PixelsPerInch);
  EXPECT_EQ(DisplayPixelsPerInch(), Asked().PixelsPerInch);
}

TEST(ScreenDensity, TheSettingsWindowGrowsWithTheDensityAndIsCentredInTheWorkArea) {
  MainFormSession session;
  TFormMain& form = session.Form();
  EXPECT_NEAR(form.ClientWidth(), Asked().SettingsClient.cx, 2);
  EXPECT_NEAR(form.ClientHeight(), Asked().SettingsClient.cy, 2);
  ShowInFront(form);
  const RECT work = ExpectClientSizeAndCentredAcross(form.Handle(), Asked().SettingsClient);
  const RECT window = WindowRectOf(form.Handle());
  EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 1);
  EXPECT_GE(window.top, work.top);
  EXPECT_LE(window.bottom, work.bottom);

  // Places and sizes of the description, each grown by the one rule.
  EXPECT_EQ(form.GroupBoxTimer->Top(), Grown(192));
  EXPECT_EQ(form.ListViewPictures->Width(), Grown(201));
  EXPECT_EQ(form.ButtonClose->Left(), Grown(336));
  EXPECT_EQ(form.ButtonClose->Width(), Grown(25));
  EXPECT_EQ(form.EditSec->Width(), Grown(41));
  EXPECT_EQ(form.Image1->Width(), Grown(150));
  EXPECT_EQ(form.Image1->Height(), Grown(105));
  EXPECT_EQ(form.Label3->Left(), Grown(256));
  // The spin edit's arrows (15 wide at 96) beside its field, within its bounds.
  RECT arrows;
  GetWindowRect(form.EditHour->ArrowsHandle(), &arrows);
  EXPECT_EQ(arrows.right - arrows.left, Grown(15));
  EXPECT_EQ(arrows.bottom - arrows.top, Grown(22));

  // The list's columns and the first one's minimum.
  TListColumns& columns = form.ListViewPictures->Columns();
  EXPECT_EQ(columns[0].Width(), Grown(120));
  EXPECT_EQ(columns[0].MinWidth(), Grown(100));
  EXPECT_EQ(columns[1].Width(), Grown(70));
  EXPECT_EQ(columns[2].Width(), Grown(200));

  // 8 points of this density in every control that has the window's font: "MS Sans Serif",
  // or its TrueType successor where the raster face has no cell of that height.
  for (TWinControl* control :
       {static_cast<TWinControl*>(form.GroupBoxPictures), static_cast<TWinControl*>(form.EditMin),
        static_cast<TWinControl*>(form.CheckBoxStart), static_cast<TWinControl*>(form.ListViewPictures),
        static_cast<TWinControl*>(form.ButtonApply), static_cast<TWinControl*>(form.Label1)}) {
    LOGFONTA font{};
    GetObjectA(FontOf(*control), sizeof(font), &font);
    EXPECT_STREQ(font.lfFaceName, Asked().FontFace) << control->Name();
    EXPECT_EQ(font.lfHeight, Asked().FontHeight) << control->Name();
  }

  SetCursorPos(2, 2);
  form.Repaint();
  ASSERT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(form.Handle()); }));
  SaveScreenPng(Shot("settings-window"), &window);
  SaveScreenPng(Shot("desktop-with-settings-window"));
}

TEST(ScreenDensity, EveryCaptionFitsItsControl) {
  AboutBoxSession session;
  TFormMain& form = session.Main();
  // Both captions of the start button.
  ExpectCaptionsFit(form);
  form.SetStartStopCaptions(true);
  ExpectCaptionsFit(form);
  ExpectCaptionsFit(session.Box());
}

TEST(ScreenDensity, TheAboutBoxGrowsWithTheDensityAndShowsThePictureDrawnForIt) {
  AboutBoxSession session;
  TAboutBox& box = session.Box();
  EXPECT_NEAR(box.ClientWidth(), Asked().AboutClient.cx, 2);
  EXPECT_NEAR(box.ClientHeight(), Asked().AboutClient.cy, 2);
  EXPECT_EQ(box.OKButton->Width(), Grown(75));
  EXPECT_EQ(box.ProgramIcon->Width(), Grown(60));
  EXPECT_EQ(box.ProgramIcon->Height(), Grown(39));
  // The product picture is the one drawn at the control's size: nothing stretches it.
  EXPECT_EQ(box.ProgramIcon->Picture().Width(), Grown(60));
  EXPECT_EQ(box.ProgramIcon->Picture().Height(), Grown(39));

  std::vector<std::function<bool()>> steps = {
      [&] { return GetForegroundWindow() == box.Handle() && ScreenShowsPaint(box.Handle()); },
      [&] {
        ExpectClientSizeAndCentredAcross(box.Handle(), Asked().AboutClient);
        const RECT window = WindowRectOf(box.Handle());
        SaveScreenPng(Shot("about-box"), &window);
        box.ModalResult = mrOk;
        return true;
      }};
  EXPECT_EQ(ShowModalWith(box, std::move(steps)), mrOk);
}

TEST(ScreenDensity, TheGlyphsAreTheOnesDrawnForTheGrownButtons) {
  MainFormSession session;
  TFormMain& form = session.Form();
  for (TSpeedButton* button : {form.ButtonLoadPicture, form.ButtonClearPicture, form.ButtonDeletePicture,
                               form.ButtonSetCurrent, form.ButtonHelp, form.ButtonClose}) {
    const int expected = button == form.ButtonClose ? Asked().CloseGlyph : Asked().Glyph;
    BITMAP strip{};
    ASSERT_TRUE(GetObjectA(button->Glyph(), sizeof(strip), &strip)) << button->Name();
    EXPECT_EQ(strip.bmHeight, expected) << button->Name();
    EXPECT_EQ(strip.bmWidth, 2 * expected) << button->Name();
    EXPECT_EQ(button->NumGlyphs(), 2) << button->Name();
    EXPECT_LE(expected, button->Width() - 4) << button->Name();

    // The button paints its strip's first image pixel for pixel in its middle: every pixel
    // but the transparent ones is the strip's own.
    UniqueWindowDc screen(nullptr);
    UniqueMemoryDc painted(CreateCompatibleDC(screen.Get())), source(CreateCompatibleDC(screen.Get()));
    UniqueHBitmap canvas(CreateCompatibleBitmap(screen.Get(), button->Width(), button->Height()));
    TSelectObjectScope canvasSelected(painted.Get(), canvas.Get());
    SendMessageA(button->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.Get()), PRF_CLIENT);
    // Only after the paint: a bitmap is selected into one device context at a time.
    TSelectObjectScope stripSelected(source.Get(), button->Glyph());
    const COLORREF transparent = GetPixel(source.Get(), 0, expected - 1);
    const int left = (button->Width() - expected) / 2, top = (button->Height() - expected) / 2;
    int same = 0, differing = 0;
    for (int y = 0; y < expected; ++y)
      for (int x = 0; x < expected; ++x) {
        const COLORREF drawn = GetPixel(source.Get(), x, y);
        if (drawn == transparent) continue;
        (GetPixel(painted.Get(), left + x, top + y) == drawn ? same : differing)++;
      }
    EXPECT_GT(same, expected * expected / 4) << button->Name();
    EXPECT_EQ(differing, 0) << button->Name();
  }
}

TEST(ScreenDensity, TheTrayIconIsTheImageMadeForItsSize) {
  MainFormSession session;
  TFormMain& form = session.Form();
  const int small = GetSystemMetrics(SM_CXSMICON);
  EXPECT_EQ(small, Grown(16));
  const TIcon& tray = *form.TrayIcon->Icon();
  EXPECT_EQ(tray.ImageSize().cx, small);
  EXPECT_EQ(tray.ImageSize().cy, small);
  // The resource holds an image of exactly that size, and the tray shows it pixel for pixel.
  const ResourceIconImage made = ResourceImageFor("MAINICON", small);
  ASSERT_TRUE(made.Icon);
  EXPECT_EQ(made.Width, small);
  EXPECT_EQ(IconPixels(tray.Handle(), small), IconPixels(made.Icon.Get(), small));
}

// The settings window and the About box carry the program's icon at the large and the small
// size of this screen, each the image drawn for that size, for their title bars and the task
// switcher.
TEST(ScreenDensity, TheWindowsCarryTheProgramsIconDrawnForBothSizes) {
  AboutBoxSession session;
  struct Size {
    WPARAM Kind;
    int Pixels;
  };
  const Size sizes[] = {{ICON_BIG, GetSystemMetrics(SM_CXICON)}, {ICON_SMALL, GetSystemMetrics(SM_CXSMICON)}};
  EXPECT_EQ(sizes[0].Pixels, Grown(32));
  for (TForm* window : {static_cast<TForm*>(&session.Main()), static_cast<TForm*>(&session.Box())}) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(window->Name() + (size.Kind == ICON_BIG ? " large" : " small"));
      HICON icon = reinterpret_cast<HICON>(SendMessageA(window->Handle(), WM_GETICON, size.Kind, 0));
      ASSERT_NE(icon, nullptr);
      const ResourceIconImage made = ResourceImageFor("MAINICON", size.Pixels);
      ASSERT_TRUE(made.Icon);
      EXPECT_EQ(made.Width, size.Pixels);
      EXPECT_EQ(IconPixels(icon, size.Pixels), IconPixels(made.Icon.Get(), size.Pixels));
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(icon, &info));
      BITMAP mask{};
      GetObjectA(info.hbmMask, sizeof(mask), &mask);
      DeleteObject(info.hbmMask);
      if (info.hbmColor) DeleteObject(info.hbmColor);
      EXPECT_EQ(mask.bmWidth, size.Pixels) << "the image drawn for the size, not another one scaled";
    }
  }
}

TEST(ScreenDensity, ThePreviewFitsTheGrownBox) {
  const std::string path = MakeTemporaryDirectory("density-preview") + "wide.bmp";
  TBitmap wide;
  wide.SetDibSize(1920, 1080, 24);
  for (int row = 0; row < 1080; ++row) std::fill_n(wide.ScanLine(row), 1920 * 3, uint8_t{128});
  wide.SaveToFile(TFilePath::FromAnsi(path));
  MainFormSession session;
  TFormMain& form = session.Form();
  form.AddPictureRow(TFilePath::FromAnsi(path), kModeTextCenter);
  form.CheckBoxPreview->SetChecked(true);
  form.ListViewPictures->Items()[0].SetSelected(true);
  Application.ProcessMessages();  // the pane follows once the selection's events are handled
  const TPreviewSize shown = PreviewSizeOf(1920, 1080, Grown(150), Grown(105));
  EXPECT_EQ(form.Image1->Width(), shown.Width);
  EXPECT_EQ(form.Image1->Height(), shown.Height);
  // The frame keeps the picture's margin (1 pixel at 96 per inch) on every side.
  const int margin = form.Image1->Left();
  EXPECT_EQ(margin, Grown(1));
  EXPECT_EQ(form.Panel1->Width(), shown.Width + 2 * margin);
  EXPECT_EQ(form.Panel1->Height(), shown.Height + 2 * margin);
  EXPECT_EQ(form.LabelSize->Caption(), "1920*1080");

  // As a user sees it: rows in the list, the preview, and a tooltip.
  form.AddPictureRow(TFilePath::FromAnsi(path), kModeTextCenter);
  ShowInFront(form);
  ASSERT_TRUE(PlacePointer(POINT{2, 2}));
  ASSERT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(form.Handle()); }));
  ASSERT_TRUE(PlacePointer(MiddleOf(form.ButtonDeletePicture->Handle())));
  HWND tooltip = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    tooltip = TooltipOf(form.Handle());
    return tooltip && IsWindowVisible(tooltip);
  }));
  EXPECT_EQ(TextOf(tooltip), "Удалить выделенные рисунки из списка");
  // The tooltip holds its whole text in the system's font for this density.
  HFONT tipFont = reinterpret_cast<HFONT>(SendMessageA(tooltip, WM_GETFONT, 0, 0));
  const SIZE tipText = TextExtent(tipFont, TextOf(tooltip));
  RECT tip;
  GetClientRect(tooltip, &tip);
  EXPECT_LE(tipText.cx, tip.right);
  EXPECT_LE(tipText.cy, tip.bottom);
  ASSERT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(tooltip); }));
  RECT window = WindowRectOf(form.Handle()), tipArea = WindowRectOf(tooltip), both;
  UnionRect(&both, &window, &tipArea);
  SaveScreenPng(Shot("settings-window-preview-tooltip"), &both);
}

TEST(ScreenDensity, TheTextGrowsWithTheWindow) {
  MainFormSession session;
  TFormMain& form = session.Form();
  ShowInFront(form);
  // The raster face has cells up to the 150 % size; beyond it the text is drawn in the
  // TrueType face at the height asked for, not left at the largest cell.
  HFONT font = FontOf(*form.Label1);
  UniqueWindowDc screen(nullptr);
  TSelectObjectScope selected(screen.Get(), font);
  TEXTMETRICA metrics{};
  ASSERT_TRUE(GetTextMetricsA(screen.Get(), &metrics));
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -Asked().FontHeight) << "the letters' height";
  const SIZE extent = TextExtent(font, "Менять фон каждые:");
  // The raster sizes exactly; the TrueType face's letters are spaced as it spaces them, within
  // a twentieth of the raster face's grown to their height.
  const bool raster = std::string(Asked().FontFace) == "MS Sans Serif";
  EXPECT_NEAR(extent.cx, Asked().LabelText.cx, raster ? 0 : Asked().LabelText.cx / 20);
  EXPECT_EQ(extent.cy, Asked().LabelText.cy);
  // The list's header holds its captions' line with the room around it that it has at 96.
  RECT header{};
  GetWindowRect(ListView_GetHeader(form.ListViewPictures->Handle()), &header);
  EXPECT_GE(header.bottom - header.top, metrics.tmHeight + 4);
}
