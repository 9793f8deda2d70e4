// The wallpaper renderer: one row of the list into the work bitmap, then onto the desktop.

#include "pictures/PictureRules.h"
#include "ui/main/FormMain.h"
#include "wallpaper/DesktopSettings.h"
#include "wallpaper/PictureKind.h"
#include "win/Image.h"
#include "win/Jpeg.h"

void TFormMain::ChangeWallpaper(int Index) {
  // The render surface: owned by the window for this call only, hidden and without a parent,
  // so it never gets a window of its own. The guard destroys it on every way out.
  TImage& surface = TComponent::Create<TImage>(*this);
  TComponentGuard surfaceGuard(surface);
  surface.SetVisible(false);

  const std::string workBitmap = FWindowsDir + "Solvanta Wallpaper.bmp";
  const TGraphicKind kind = PictureKindOfExtension(UpperCasedExtension(PictureCaption(Index)));
  if (std::unique_ptr<TGraphic> picture = NewGraphic(kind)) {
    picture->LoadFromFile(PictureFullPath(Index));
    // The size is set before the canvas is first used, so the raster is made at exactly the
    // picture's size.
    surface.SetWidth(picture->Width());
    surface.SetHeight(picture->Height());
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(picture.get()))
      // Decoded whole, band by band straight onto the raster: the picture is never held twice.
      jpeg->DecodeOnto(surface.Canvas(), 0, 0);
    else
      surface.Canvas().Draw(0, 0, *picture);
    picture.reset();
    surface.Picture().Bitmap()->SaveToFile(workBitmap);
    // The raster is not needed once it is on disk; the desktop may load the file at once.
    surface.Picture().Bitmap()->Clear();
  }
  // With no reader for the extension nothing was drawn or written: the desktop is set again
  // to the work bitmap that is there, with this row's mode.
  SetDesktopWallpaper(workBitmap, WallpaperModeOfText(PictureModeText(Index)));
}
