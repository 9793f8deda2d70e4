// TPicture's choice of class by extension, and the image control's raster and painting.

#include <gtest/gtest.h>

#include <typeinfo>

#include "support/WineTestSupport.h"
#include "win/GraphicsTestSupport.h"
#include "win/controls/Image.h"
#include "win/graphics/Icon.h"
#include "win/graphics/JpegImage.h"
#include "win/graphics/Metafile.h"
#include "win/graphics/Picture.h"
#include "win/window/Form.h"

namespace {
// GetPixel returns CLR_INVALID for a point outside the bitmap, which differs from white, so a
// match also shows that the point lies inside the raster.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A memory DC over a white device raster of the given size.
struct PaintTarget {
  PaintTarget(int width, int height) { Raster.SetDeviceSize(width, height); }
  // The DC comes from the raster's own canvas, so it can be used only while this struct is alive,
  // and the caller does not delete it.
  HDC Dc() { return Raster.Canvas().Handle(); }
  COLORREF Pixel(int x, int y) { return PixelOf(Raster, x, y); }
  TBitmap Raster;
};

// A 2 x 2 bitmap of four colours: red, green on top; blue, black below.
std::unique_ptr<TBitmap> FourColours() {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetDeviceSize(2, 2);
  // The four colours all differ, so a mirrored, flipped or shifted drawing changes at least one
  // pixel that the tests read.
  HDC dc = bitmap->Canvas().Handle();
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  SetPixel(dc, 1, 0, RGB(0, 255, 0));
  SetPixel(dc, 0, 1, RGB(0, 0, 255));
  SetPixel(dc, 1, 1, RGB(0, 0, 0));
  return bitmap;
}
}  // namespace

TEST(Picture, ChoosesTheClassByTheExtensionInAnyCase) {
  // Each case pairs a file name with the type_info of the class expected; mixed case in
  // "Upper.BMP" and "Photo.Jpeg" must make no difference.
  const std::pair<const char*, const std::type_info*> cases[] = {
      {"rgb24.bmp", &typeid(TBitmap)},     {"Upper.BMP", &typeid(TBitmap)},   {"photo.jpg", &typeid(TJPEGImage)},
      {"Photo.Jpeg", &typeid(TJPEGImage)}, {"two-sizes.ico", &typeid(TIcon)}, {"picture.wmf", &typeid(TMetafile)},
      {"picture.emf", &typeid(TMetafile)},
  };
  for (const auto& [name, type] : cases) {
    // A new picture for each case keeps a graphic loaded by one case from satisfying the next.
    TPicture picture;
    picture.LoadFromFile(TFilePath::FromAnsi(TestPicture(name)));
    // This has to be an ASSERT: typeid on a dereferenced null pointer throws std::bad_typeid.
    ASSERT_NE(picture.Graphic(), nullptr) << name;
    EXPECT_EQ(typeid(*picture.Graphic()), *type) << name;
  }
}

TEST(Picture, AnUnknownExtensionFailsAndKeepsThePictureItHad) {
  TPicture picture;
  picture.LoadFromFile(TFilePath::FromAnsi(TestPicture("rgb24.bmp")));
  // The address is kept to check that the very same object survives, not merely an equal one.
  TGraphic* before = picture.Graphic();
  EXPECT_EQ(MessageOf([&] { picture.LoadFromFile(TFilePath::FromAnsi(TestPicture("bitmap.gif"))); }),
            "Unknown picture file extension (.gif)");
  // With no extension at all, the message shows a lone dot in the brackets.
  EXPECT_EQ(MessageOf([&] { picture.LoadFromFile(TFilePath::FromAnsi("C:\\no-extension")); }),
            "Unknown picture file extension (.)");
  // Here the extension is known and the failure comes from the content, a later stage than in the
  // two cases above.
  EXPECT_EQ(MessageOf([&] { picture.LoadFromFile(TFilePath::FromAnsi(TestPicture("text.bmp"))); }),
            "Bitmap image is not valid");
  // The old graphic may be replaced only once the new one has loaded; the same address after three
  // failures shows this order.
  EXPECT_EQ(picture.Graphic(), before);
  EXPECT_EQ(picture.Width(), 7);
}

TEST(Picture, AnEmptyBitmapFileIsRefusedAndThePictureKeepsItsGraphic) {
  TPicture picture;
  picture.LoadFromFile(TFilePath::FromAnsi(TestPicture("rgb24.bmp")));
  EXPECT_EQ(MessageOf([&] { picture.LoadFromFile(TFilePath::FromAnsi(TestPicture("empty.bmp"))); }),
            "Bitmap image is not valid");
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_FALSE(picture.Graphic()->Empty());
  EXPECT_EQ(picture.Width(), 7);
}

TEST(Image, CanvasMakesAWhiteRasterOfTheControlsSizeWithoutAWindow) {
  TComponent owner(nullptr);
  TImage& image = TComponent::Create<TImage>(owner);
  image.SetVisible(false);
  image.SetWidth(30);
  image.SetHeight(20);
  // The first request for the canvas makes the bitmap at the control's size of that moment, so
  // width and height must be set before it.
  TCanvas& canvas = image.Canvas();
  EXPECT_FALSE(image.HandleAllocated());
  TBitmap* raster = image.Picture().Bitmap();
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->Width(), 30);
  EXPECT_EQ(raster->Height(), 20);
  // A null window gives the DC of the whole screen, whose colour depth the raster must share.
  UniqueWindowDc screen(nullptr);
  EXPECT_EQ(raster->BitsPerPixel(), GetDeviceCaps(screen.Get(), BITSPIXEL));
  EXPECT_EQ(GetPixel(canvas.Handle(), 0, 0), kWhite);
  // The last pixel of a 30 x 20 raster is (29, 19), so the white reaches the far corner.
  EXPECT_EQ(GetPixel(canvas.Handle(), 29, 19), kWhite);
  // The raster keeps the size it was made with.
  image.SetWidth(50);
  // The same DC after the resize shows that a second request reuses the raster instead of making
  // one 50 wide.
  EXPECT_EQ(image.Canvas().Handle(), canvas.Handle());
  EXPECT_EQ(raster->Width(), 30);
}

TEST(Image, CanvasNeedsABitmap) {
  TComponent owner(nullptr);
  TImage& image = TComponent::Create<TImage>(owner);
  image.Picture().LoadFromFile(TFilePath::FromAnsi(TestPicture("two-sizes.ico")));
  // An icon is neither converted nor replaced by a blank raster; the request throws.
  EXPECT_EQ(MessageOf([&] { image.Canvas(); }), "Can only modify an image if it contains a bitmap");
}

TEST(Image, StretchPaintsThePictureScaledToTheControl) {
  TComponent owner(nullptr);
  TImage& image = TComponent::Create<TImage>(owner);
  image.SetBounds(0, 0, 20, 10);
  image.Picture().SetGraphic(FourColours());
  image.SetStretch(true);
  PaintTarget target(20, 10);
  image.PaintContent(target.Dc());
  // Scaling 2 x 2 to 20 x 10 turns each source pixel into a block of 10 x 5. The four points lie
  // inside the blocks, away from the seams at x = 10 and y = 5.
  EXPECT_EQ(target.Pixel(4, 2), RGB(255, 0, 0));
  EXPECT_EQ(target.Pixel(15, 2), RGB(0, 255, 0));
  EXPECT_EQ(target.Pixel(4, 7), RGB(0, 0, 255));
  EXPECT_EQ(target.Pixel(15, 7), RGB(0, 0, 0));
}

TEST(Image, WithoutStretchThePictureKeepsItsSizeOnTheBackground) {
  TComponent owner(nullptr);
  TImage& image = TComponent::Create<TImage>(owner);
  image.SetBounds(0, 0, 20, 10);
  image.Picture().SetGraphic(FourColours());
  PaintTarget target(20, 10);
  image.PaintContent(target.Dc());
  EXPECT_EQ(target.Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(target.Pixel(1, 1), RGB(0, 0, 0));
  // The target starts out white, so the face colour just right of the 2 x 2 picture shows that the
  // control paints its own background.
  EXPECT_EQ(target.Pixel(2, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(target.Pixel(19, 9), GetSysColor(COLOR_BTNFACE));
}

TEST(Image, AnIconIsPaintedAtItsOwnSizeEvenWhenStretched) {
  TComponent owner(nullptr);
  TImage& image = TComponent::Create<TImage>(owner);
  image.SetBounds(0, 0, 105, 105);
  image.SetStretch(true);
  image.Picture().LoadFromFile(TFilePath::FromAnsi(TestPicture("two-sizes.ico")));
  PaintTarget target(105, 105);
  image.PaintContent(target.Dc());
  // Row 31 is red and row 32 is background, so the icon drawn is 32 pixels high and not scaled to
  // 105.
  EXPECT_EQ(target.Pixel(10, 31), RGB(255, 0, 0));
  EXPECT_EQ(target.Pixel(10, 32), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(target.Pixel(20, 10), GetSysColor(COLOR_BTNFACE));  // transparent half
}

TEST(Image, PrintClientPaintsTheSameAsPaintContent) {
  TForm form(nullptr, "KorvexImageTestForm");
  form.SetBounds(0, 0, 200, 200);
  TImage& image = TComponent::Create<TImage>(form);
  image.SetBounds(10, 10, 20, 10);
  image.SetStretch(true);
  image.Picture().SetGraphic(FourColours());
  image.SetParent(&form);
  ASSERT_TRUE(form.Handle());
  // The control of a form not yet shown makes its window when its handle is asked for.
  ASSERT_TRUE(image.Handle());
  PaintTarget target(20, 10);
  // The DC travels in wParam and the drawing is relative to the control's client area, so the
  // position (10, 10) on the form does not matter. SendMessage returns after the painting, and the
  // pixels can be read at once.
  SendMessageA(image.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()), PRF_CLIENT);
  EXPECT_EQ(target.Pixel(4, 2), RGB(255, 0, 0));
  EXPECT_EQ(target.Pixel(15, 7), RGB(0, 0, 0));
}
