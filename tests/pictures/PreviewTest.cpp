// The preview pane of the settings window: the first selected row's picture scaled into
// Image1, the frame around it and the size text, with the check box that turns it on and off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/WallpaperMode.h"
#include "pictures/PreviewSize.h"
#include "support/BitmapFileHeaders.h"
#include "support/MainFormSession.h"
#include "support/ScreenCapture.h"
#include "support/UserInput.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Image.h"
#include "win/controls/Label.h"
#include "win/controls/ListView.h"
#include "win/controls/Panel.h"
#include "win/graphics/Icon.h"
#include "win/graphics/JpegImage.h"
#include "win/system/Files.h"
#include "win/system/Handles.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"

namespace {

// Pixels (R G B, rows top first) enlarged by StretchBlt on colours, as 0x00RRGGBB.
std::vector<uint32_t> StretchedBySystem(const std::vector<uint8_t>& rgb, int width, int height, int toWidth,
                                        int toHeight) {
  void* sourceBits = nullptr;
  void* targetBits = nullptr;
  UniqueHBitmap source = NewTopDownDib32(width, height, &sourceBits);
  UniqueHBitmap target = NewTopDownDib32(toWidth, toHeight, &targetBits);
  auto* in = static_cast<uint32_t*>(sourceBits);
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
    in[i] = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  UniqueMemoryDc from(CreateCompatibleDC(nullptr));
  UniqueMemoryDc to(CreateCompatibleDC(nullptr));
  {
    TSelectObjectScope selectFrom(from.Get(), source.Get());
    TSelectObjectScope selectTo(to.Get(), target.Get());
    SetStretchBltMode(to.Get(), COLORONCOLOR);
    StretchBlt(to.Get(), 0, 0, toWidth, toHeight, from.Get(), 0, 0, width, height, SRCCOPY);
  }
  GdiFlush();
  const auto* out = static_cast<const uint32_t*>(targetBits);
  std::vector<uint32_t> pixels(out, out + static_cast<size_t>(toWidth) * static_cast<size_t>(toHeight));
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
  return pixels;
}

class Preview : public testing::Test {
protected:
  void SetUp() override {
    RemoveListFile();
    FFolder = MakeTemporaryDirectory("preview");
    FSession = std::make_unique<MainFormSession>();
    BuildPaneWhereMissing();
    SetPreview(true);
  }
  void TearDown() override { FSession.reset(); }

  TFormMain& Form() const { return FSession->Form(); }
  TImage& Image() const { return *Form().Image1; }
  TPanel& Frame() const { return *Form().Panel1; }
  TLabel& SizeLabel() const { return *Form().LabelSize; }
  TListView& List() const { return *Form().ListViewPictures; }

  // A BMP file of this size in the test's folder; its path.
  std::string WriteBitmap(const std::string& name, int width, int height, COLORREF colour = RGB(128, 128, 128)) const {
    TBitmap bitmap;
    bitmap.SetDibSize(width, height, 24);
    for (int row = 0; row < height; ++row) {
      uint8_t* pixel = bitmap.ScanLine(row);
      for (int x = 0; x < width; ++x, pixel += 3) {
        pixel[0] = GetBValue(colour);
        pixel[1] = GetGValue(colour);
        pixel[2] = GetRValue(colour);
      }
    }
    const std::string path = FFolder + name;
    bitmap.SaveToFile(TFilePath::FromAnsi(path));
    return path;
  }
  std::string InFolder(const std::string& name) const { return FFolder + name; }
  std::string WriteEmptyFile(const std::string& name) const {
    WriteFileBytes(InFolder(name), "");
    return InFolder(name);
  }

  int AddRow(const TFilePath& path) const {
    Form().AddPictureRow(path, kModeTextCenter);
    return Form().PictureCount() - 1;
  }
  int AddRow(const std::string& path) const { return AddRow(TFilePath::FromAnsi(path)); }
  int AddRow(const std::wstring& path) const { return AddRow(TFilePath(path)); }
  // Selects exactly these rows, each in the order given, as clicks with Ctrl would, and lets
  // the pane follow (it does once the events are handled).
  void SelectOnly(std::initializer_list<int> rows) const {
    for (int i = 0; i < List().Items().Count(); ++i)
      if (std::find(rows.begin(), rows.end(), i) == rows.end()) List().Items()[i].SetSelected(false);
    for (int i : rows) List().Items()[i].SetSelected(true);
    Application.ProcessMessages();
  }
  // Sets the check box as the user does; a check box of this test's own raises no click.
  void SetPreview(bool on) const {
    Form().CheckBoxPreview->SetChecked(on);
    if (FOwnCheckBox) Form().CheckBoxPreviewClick(Form().CheckBoxPreview);
  }

  void ExpectPane(int width, int height, const std::string& sizeText) const {
    EXPECT_EQ(width, Image().Width());
    EXPECT_EQ(height, Image().Height());
    EXPECT_EQ(width + 2, Frame().Width());
    EXPECT_EQ(height + 2, Frame().Height());
    EXPECT_EQ(sizeText, SizeLabel().Caption());
  }

private:
  // The settings window places the pane's controls; where it does not yet, they are made
  // here at the same places.
  void BuildPaneWhereMissing() {
    TFormMain& form = Form();
    if (!form.Panel1) {
      TPanel& panel = TComponent::Create<TPanel>(form);
      panel.SetParent(&form);
      panel.SetBounds(216, 48, 153, 107);
      form.Panel1 = &panel;
    }
    if (!form.Image1) {
      TImage& image = TComponent::Create<TImage>(form);
      image.SetParent(form.Panel1);
      image.SetBounds(1, 1, 150, 105);
      image.SetStretch(true);
      form.Image1 = &image;
    }
    if (!form.LabelSize) {
      TLabel& label = TComponent::Create<TLabel>(form);
      label.SetParent(&form);
      label.SetBounds(216, 160, 0, 13);
      form.LabelSize = &label;
    }
    if (!form.CheckBoxPreview) {
      form.CheckBoxPreview = &TComponent::Create<TCheckBox>(form);
      FOwnCheckBox = true;
    }
  }

  std::string FFolder;
  std::unique_ptr<MainFormSession> FSession;
  bool FOwnCheckBox = false;
};

TEST_F(Preview, PicturesFitTheBoxWithTheirFrameAndSizeText) {
  const struct {
    const char* name;
    int width, height;
    int shownWidth, shownHeight;
  } cases[] = {
      {"screen.bmp", 1024, 768, 140, 105}, {"wide.bmp", 1920, 1080, 149, 84}, {"exact.bmp", 150, 105, 150, 105},
      {"seven.bmp", 7, 15, 48, 102},       {"strip.bmp", 151, 1, 0, 0},       {"post.bmp", 1, 106, 0, 0},
      {"tall.bmp", 200, 300, 70, 105},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectOnly({AddRow(WriteBitmap(c.name, c.width, c.height))});
    EXPECT_EQ(c.width, Image().Picture().Width());
    ExpectPane(c.shownWidth, c.shownHeight, PictureSizeText(c.width, c.height));
    EXPECT_TRUE(Image().Visible());
    EXPECT_TRUE(SizeLabel().Visible());
  }
}

TEST_F(Preview, AnIconShowsAtTheLargeIconSize) {
  // A 48 x 48 icon loads at the system's large icon size, 32 x 32 here, and is scaled up to
  // the box's height.
  ASSERT_EQ(32, GetSystemMetrics(SM_CXICON));
  ASSERT_EQ(32, GetSystemMetrics(SM_CYICON));
  SelectOnly({AddRow(TestPicture("big48.ico"))});
  EXPECT_EQ(32, Image().Picture().Width());
  EXPECT_EQ(32, Image().Picture().Height());
  ExpectPane(105, 105, "32*32");
  EXPECT_NE(nullptr, dynamic_cast<TIcon*>(Image().Picture().Graphic()));
}

TEST_F(Preview, AGifRowLeavesThePreviousPictureAndAnEmptySizeText) {
  const int screen = AddRow(WriteBitmap("screen.bmp", 1024, 768));
  // A bitmap under a .GIF name: the preview goes by the extension.
  const int gif = AddRow(WriteBitmap("wide.GIF", 300, 150));
  SelectOnly({screen});
  TGraphic* before = Image().Picture().Graphic();
  SelectOnly({gif});
  EXPECT_EQ(before, Image().Picture().Graphic());
  EXPECT_EQ(1024, Image().Picture().Width());
  ExpectPane(140, 105, "");
}

TEST_F(Preview, DeselectingEveryRowEmptiesTheSizeTextAndKeepsThePicture) {
  SelectOnly({AddRow(WriteBitmap("screen.bmp", 1024, 768))});
  SelectOnly({});
  EXPECT_EQ(1024, Image().Picture().Width());
  ExpectPane(140, 105, "");
  EXPECT_TRUE(Image().Visible());
}

TEST_F(Preview, OfSeveralSelectedRowsTheFirstInTheListShows) {
  const int screen = AddRow(WriteBitmap("screen.bmp", 1024, 768));
  const int wide = AddRow(WriteBitmap("wide.bmp", 1920, 1080));
  SelectOnly({wide, screen});
  ExpectPane(140, 105, "1024*768");
  SelectOnly({screen, wide});
  ExpectPane(140, 105, "1024*768");
}

TEST_F(Preview, SelectingOrDeselectingEveryRowAtOnceLoadsThePictureOnce) {
  const int first = AddRow(WriteBitmap("screen.bmp", 1024, 768));
  const std::string wide = WriteBitmap("wide.bmp", 1920, 1080);
  for (int i = 1; i < 60; ++i) AddRow(wide);
  SelectOnly({7});
  ExpectPane(149, 84, "1920*1080");

  int loads = 0;
  TPicture& picture = Image().Picture();
  const TNotifyEvent shown = picture.OnChange;
  picture.OnChange = [&](TObject* sender) {
    ++loads;
    shown(sender);
  };
  Form().MenuSelectAllClick(nullptr);
  EXPECT_EQ(60, List().SelCount());
  EXPECT_EQ(1, loads) << "one refresh for the whole selection";
  // The first row in the list shows, as it does whatever the order of the events.
  EXPECT_EQ(first, List().Selected()->Index());
  ExpectPane(140, 105, "1024*768");

  loads = 0;
  Form().MenuDeselectAllClick(nullptr);
  EXPECT_EQ(0, List().SelCount());
  EXPECT_EQ(0, loads);
  ExpectPane(140, 105, "");
  picture.OnChange = shown;
}

// A range selected at one key raises a selection event per row; the pane follows once the
// range is complete, and does not read again the picture it already shows.
TEST_F(Preview, ARangeSelectedWithShiftLoadsAPictureAtMostOnce) {
  const std::string screen = WriteBitmap("screen.bmp", 1024, 768);
  const std::string wide = WriteBitmap("wide.bmp", 1920, 1080);
  const int rowCount = 400;
  {
    TListItems::TUpdateScope update(List().Items());
    AddRow(screen);
    for (int i = 1; i < rowCount; ++i) AddRow(wide);
  }
  Form().Show();
  SetForegroundWindow(Form().Handle());
  SetFocus(List().Handle());
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == List().Handle(); }));

  const struct {
    const char* name;
    WORD start;  // the key that selects the row the range starts from
    int startRow;
    WORD range;  // the key pressed with Shift
    int loads;
  } cases[] = {
      {"Shift+End from the first row", VK_HOME, 0, VK_END, 0},
      {"Shift+Home from the last row", VK_END, rowCount - 1, VK_HOME, 1},
  };
  TPicture& picture = Image().Picture();
  const TNotifyEvent shown = picture.OnChange;
  int loads = 0;
  picture.OnChange = [&](TObject* sender) {
    ++loads;
    shown(sender);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The key moves the focus to its row and selects that one, unless the focus is there.
    PressKey(c.start == VK_HOME ? VK_END : VK_HOME);
    PressKey(c.start);
    ASSERT_TRUE(PumpMessagesUntil([&] { return List().SelCount() == 1 && List().Selected()->Index() == c.startRow; }));
    Application.ProcessMessages();
    loads = 0;
    PressKeyHolding(VK_SHIFT, c.range);
    ASSERT_TRUE(PumpMessagesUntil([&] { return List().SelCount() == rowCount; }));
    Application.ProcessMessages();
    EXPECT_EQ(c.loads, loads);
    // The first row shows, as after every event of the range one by one.
    EXPECT_EQ(1024, Image().Picture().Width());
    ExpectPane(140, 105, "1024*768");
  }
  picture.OnChange = shown;
}

TEST_F(Preview, TurningThePreviewOffHidesImageAndTextAndOnLoadsAgain) {
  const int row = AddRow(WriteBitmap("picture.bmp", 1920, 1080));
  SelectOnly({row});
  SetPreview(false);
  EXPECT_FALSE(Image().Visible());
  EXPECT_FALSE(SizeLabel().Visible());
  EXPECT_TRUE(Frame().Visible());
  ExpectPane(149, 84, "1920*1080");

  // The file changes while the preview is off; turning it on reads it again.
  WriteBitmap("picture.bmp", 1024, 768);
  SetPreview(true);
  EXPECT_TRUE(Image().Visible());
  EXPECT_TRUE(SizeLabel().Visible());
  ExpectPane(140, 105, "1024*768");
}

TEST_F(Preview, WithThePreviewOffSelectingOnlyClearsTheSizeText) {
  const int screen = AddRow(WriteBitmap("screen.bmp", 1024, 768));
  const int wide = AddRow(WriteBitmap("wide.bmp", 1920, 1080));
  SelectOnly({screen});
  SetPreview(false);
  SelectOnly({wide});
  EXPECT_EQ(1024, Image().Picture().Width());
  ExpectPane(140, 105, "");
  EXPECT_FALSE(Image().Visible());
  EXPECT_FALSE(SizeLabel().Visible());
}

TEST_F(Preview, UnreadableRowsFailSilently) {
  const int screen = AddRow(WriteBitmap("screen.bmp", 1024, 768));
  WriteFileBytes(InFolder("broken.bmp"), "not a bitmap at all");
  std::vector<int> rows = {AddRow(InFolder("missing.jpg")), AddRow(InFolder("broken.bmp")),
                           AddRow(InFolder("noextension")), AddRow(WriteEmptyFile("empty.bmp"))};
  // Metafiles whose records would hang the player or crash it, shapes far larger than their
  // frames and drawings of minutes of work, which would keep it busy.
  for (const std::vector<std::string>* metafiles : {&kHostileMetafiles, &kHugeShapeMetafiles, &kCostlyMetafiles})
    for (const std::string& name : *metafiles) rows.push_back(AddRow(TestPicture(name)));
  for (int row : rows) {
    SelectOnly({screen});
    SelectOnly({row});
    EXPECT_EQ(1024, Image().Picture().Width()) << row;
    ExpectPane(140, 105, "");
  }
}

TEST_F(Preview, AJpegIsDecodedNoLargerThanNeededToCoverTheBox) {
  const struct {
    const char* name;
    int width, height;    // the picture's own size, which the size text shows
    int keptAtMostWidth;  // the decoded bitmap that the pane keeps
    int keptAtMostHeight;
  } cases[] = {
      {"photo.jpg", 64, 48, 64, 48},
      {"wide.jpg", 1000, 700, 2 * kPreviewBoxWidth, 2 * kPreviewBoxHeight},
      {"huge-progressive.jpg", 12000, 12000, 2 * kPreviewBoxWidth, 2 * kPreviewBoxHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectOnly({AddRow(TestPicture(c.name))});
    const TPreviewSize shown = PreviewSizeOf(c.width, c.height);
    ExpectPane(shown.Width, shown.Height, PictureSizeText(c.width, c.height));
    auto* jpeg = dynamic_cast<TJPEGImage*>(Image().Picture().Graphic());
    ASSERT_NE(nullptr, jpeg);
    const TBitmap& kept = jpeg->Bitmap();
    EXPECT_LE(kept.Width(), c.keptAtMostWidth);
    EXPECT_LE(kept.Height(), c.keptAtMostHeight);
    // Still at least as large as the pane shows it.
    EXPECT_GE(kept.Width(), std::min(c.width, kPreviewBoxWidth));
    EXPECT_GE(kept.Height(), std::min(c.height, kPreviewBoxHeight));
  }
}

// Pictures named outside the code page: a Greek bitmap, and a JPEG picture "café.jpg" beside a
// "cafe.jpg" of another size, which must not be the one shown.
TEST_F(Preview, PicturesNamedOutsideTheCodePageShow) {
  const std::wstring folder = WideOfAnsi(InFolder(""));
  // (Wide texts outside 1251 stay out of the check macros, which quote their code in 1251.)
  const std::wstring sea = folder + L"Θάλασσα.bmp", cafe = folder + L"café.jpg";
  ASSERT_TRUE(MoveFileW(WideOfAnsi(WriteBitmap("sea.bmp", 64, 32)).c_str(), sea.c_str()));
  ASSERT_TRUE(CopyFileW(WideOfAnsi(TestPicture("photo.jpg")).c_str(), cafe.c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(WideOfAnsi(TestPicture("wide.jpg")).c_str(), (folder + L"cafe.jpg").c_str(), FALSE));
  const struct {
    std::wstring name;
    int width, height;
  } cases[] = {{L"Θάλασσα.bmp", 64, 32}, {L"café.jpg", 64, 48}, {L"cafe.jpg", 1000, 700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(AnsiOfWide(c.name));
    SelectOnly({AddRow(folder + c.name)});
    const TPreviewSize shown = PreviewSizeOf(c.width, c.height);
    ExpectPane(shown.Width, shown.Height, PictureSizeText(c.width, c.height));
  }
}

TEST_F(Preview, AJpegDecodedSmallPaintsThePictureItself) {
  Form().Show();
  SelectOnly({AddRow(TestPicture("quarters.jpg"))});
  RECT image{};
  GetWindowRect(Image().Handle(), &image);
  const int width = image.right - image.left, height = image.bottom - image.top;
  // The middle of each quarter of the pane shows that quarter's colour.
  const struct {
    int X, Y;
    uint32_t Colour;
  } quarters[] = {{width / 4, height / 4, 0xFF0000u},
                  {width * 3 / 4, height / 4, 0x00FF00u},
                  {width / 4, height * 3 / 4, 0x0000FFu},
                  {width * 3 / 4, height * 3 / 4, 0xFFFFFFu}};
  const auto alike = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
    return true;
  };
  const auto painted = [&] {
    const std::vector<uint32_t> pixels = ScreenPixels(image);
    for (const auto& q : quarters)
      if (!alike(pixels[static_cast<size_t>(q.Y) * width + q.X], q.Colour)) return false;
    return true;
  };
  EXPECT_TRUE(PumpMessagesUntil(painted));
  RECT frame{};
  GetWindowRect(Frame().Handle(), &frame);
  SaveScreenPng(ArtefactsDirectory() + "preview-jpeg.png", &frame);
}

TEST_F(Preview, AProgressiveJpegTooLargeToDecodeInMemoryIsLeftOut) {
  // Its coefficients alone would take more than a gigabyte, whatever the scale.
  const int screen = AddRow(WriteBitmap("screen.bmp", 1024, 768));
  const int huge = AddRow(TestPicture("huger-progressive.jpg"));
  SelectOnly({screen});
  SelectOnly({huge});
  EXPECT_EQ(1024, Image().Picture().Width());
  ExpectPane(140, 105, "");
}

TEST_F(Preview, AJpegOfMoreScansThanAnyPictureHasIsLeftOut) {
  // 4096 x 4096, its last scan header 20,000 times over, and 16000 x 16000 of 500 scans: libjpeg
  // alone would take most of a minute over either.
  const int screen = AddRow(WriteBitmap("screen.bmp", 1024, 768));
  for (const char* name : {"many-scans.jpg", "flood-scans.jpg"}) {
    SCOPED_TRACE(name);
    const int scans = AddRow(TestPicture(name));
    SelectOnly({screen});
    SelectOnly({scans});
    EXPECT_EQ(1024, Image().Picture().Width());
    ExpectPane(140, 105, "");
  }
}

TEST_F(Preview, TheScaledPictureFillsImage1AndTheFrameShrinksWithIt) {
  Form().Show();
  SelectOnly({AddRow(WriteBitmap("red.bmp", 1920, 1080, RGB(255, 0, 0)))});
  RECT image{}, frame{};
  GetWindowRect(Image().Handle(), &image);
  GetWindowRect(Frame().Handle(), &frame);
  EXPECT_EQ(149, image.right - image.left);
  EXPECT_EQ(86, frame.bottom - frame.top);
  const auto red = [&] {
    const RECT inside{image.left, image.top, image.right, image.bottom};
    for (uint32_t pixel : ScreenPixels(inside))
      if (pixel != 0xFF0000u) return false;
    return true;
  };
  EXPECT_TRUE(PumpMessagesUntil(red));
  SaveScreenPng(ArtefactsDirectory() + "preview-wide.png", &frame);
  SaveScreenPng(ArtefactsDirectory() + "preview-window.png");
}

TEST_F(Preview, AJpegShowsOnTheScreenScaledToTheBox) {
  Form().Show();
  SelectOnly({AddRow(TestPicture("photo.jpg"))});
  ExpectPane(140, 105, "64*48");
  // What the screen should show: the picture as another decoder reads it, enlarged by the
  // system's own stretch (nearest pixel).
  const std::vector<uint8_t> rgb = TestPictureRgb("photo.jpg");
  ASSERT_EQ(rgb.size(), 64u * 48u * 3u);
  const std::vector<uint32_t> reference = StretchedBySystem(rgb, 64, 48, 140, 105);
  const auto expected = [&](int x, int y) { return reference[static_cast<size_t>(y * 140 + x)]; };
  RECT image{};
  GetWindowRect(Image().Handle(), &image);
  ASSERT_EQ(140, image.right - image.left);
  ASSERT_EQ(105, image.bottom - image.top);
  const auto close = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
    return true;
  };
  int matching = 0;
  const auto shows = [&] {
    const std::vector<uint32_t> pixels = ScreenPixels(image);
    matching = 0;
    for (int y = 0; y < 105; ++y)
      for (int x = 0; x < 140; ++x) matching += close(pixels[static_cast<size_t>(y * 140 + x)], expected(x, y));
    return matching >= 140 * 105 * 99 / 100;
  };
  EXPECT_TRUE(PumpMessagesUntil(shows)) << matching << " of " << 140 * 105 << " pixels as expected";
  RECT frame{};
  GetWindowRect(Frame().Handle(), &frame);
  SaveScreenPng(ArtefactsDirectory() + "preview-jpeg-scaled.png", &frame);
}

TEST_F(Preview, ABitmapOf20000By20000ShowsFromTheRowsTheBoxNeeds) {
  // 1.2 GB of pixels, bottom row first, of which only the top 1,000 rows are written (red):
  // the rest of the file is a hole that reads as black.
  constexpr uint32_t kSide = 20000, kRowSize = kSide * 3, kRedRows = 1000;
  const std::string path = InFolder("huge.bmp");
  {
    UniqueFile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    const std::string headers = Bitmap24FileHeaders(kSide, kSide);
    WriteExactly(file.Get(), headers.data(), headers.size());
    SeekTo(file.Get(), 54 + static_cast<uint64_t>(kRowSize) * kSide);
    ASSERT_TRUE(SetEndOfFile(file.Get()));
    SeekTo(file.Get(), 54 + static_cast<uint64_t>(kRowSize) * (kSide - kRedRows));
    std::vector<uint8_t> red(kRowSize);
    for (size_t at = 0; at < red.size(); at += 3) red[at + 2] = 255;
    for (uint32_t row = 0; row < kRedRows; ++row) WriteExactly(file.Get(), red.data(), red.size());
  }
  Form().Show();
  SelectOnly({AddRow(path)});
  const TPreviewSize shown = PreviewSizeOf(kSide, kSide);
  ExpectPane(shown.Width, shown.Height, "20000*20000");
  EXPECT_EQ(static_cast<int>(kSide), Image().Picture().Width());
  RECT image{};
  GetWindowRect(Image().Handle(), &image);
  const RECT top{image.left, image.top, image.right, image.top + 2};
  const RECT lower{image.left, image.top + 10, image.right, image.bottom};
  const auto shows = [&] {
    for (uint32_t pixel : ScreenPixels(top))
      if (pixel != 0xFF0000u) return false;
    for (uint32_t pixel : ScreenPixels(lower))
      if (pixel != 0) return false;
    return true;
  };
  EXPECT_TRUE(PumpMessagesUntil(shows));
  RECT frame{};
  GetWindowRect(Frame().Handle(), &frame);
  SaveScreenPng(ArtefactsDirectory() + "preview-20000x20000.png", &frame);
  SelectOnly({});
  DeleteFileA(path.c_str());
}

TEST_F(Preview, MetafilesShowOnTheScreenScaledToTheBox) {
  // Each paints its left half in one colour and leaves the rest unpainted.
  const struct {
    const char* Name;
    uint32_t Colour;
  } cases[] = {{"picture.wmf", 0xFF0000u}, {"picture.emf", 0x0000FFu}};
  Form().Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SelectOnly({AddRow(TestPicture(c.Name))});
    ExpectPane(150, 75, "96*48");
    RECT image{};
    GetWindowRect(Image().Handle(), &image);
    const RECT left{image.left + 4, image.top + 4, image.left + 70, image.bottom - 4};
    const RECT right{image.left + 82, image.top + 4, image.right - 4, image.bottom - 4};
    const auto shows = [&] {
      for (uint32_t pixel : ScreenPixels(left))
        if (pixel != c.Colour) return false;
      for (uint32_t pixel : ScreenPixels(right))
        if (pixel == c.Colour) return false;
      return true;
    };
    EXPECT_TRUE(PumpMessagesUntil(shows));
    RECT frame{};
    GetWindowRect(Frame().Handle(), &frame);
    SaveScreenPng(ArtefactsDirectory() + "preview-" + std::string(c.Name) + ".png", &frame);
  }
}

}  // namespace
