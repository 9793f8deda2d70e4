// The wallpaper renderer: one row of the list into the work bitmap, then onto the desktop.

#include "base/WallpaperMode.h"
#include "ui/main/FormMain.h"
#include "wallpaper/DesktopSettings.h"
#include "wallpaper/PictureKind.h"
#include "wallpaper/WorkBitmap.h"
#include "win/controls/Image.h"
#include "win/controls/ListView.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/Graphic.h"
#include "win/graphics/PictureClasses.h"

std::string WorkBitmapIn(const std::string& windowsDir) { return windowsDir + "Solvanta Wallpaper.bmp"; }

void TFormMain::ChangeWallpaper(int Index) {
  RenderWorkBitmap(Index);
  // With no reader for the extension nothing was drawn or written: the desktop is set again
  // to the work bitmap that is there, with this row's mode.
  SetDesktopWallpaper(WorkBitmapIn(FWindowsDir), WallpaperModeOfText(PictureModeText(Index)));
}

void TFormMain::RenderWorkBitmap(int Index) {
  const TFilePath workBitmap = TFilePath::FromAnsi(WorkBitmapIn(FWindowsDir));
  const TPictureKind kind = PictureKindOfCaption(ListViewPictures->Items()[Index].WideCaption());
  switch (kind) {
    case pkBitmap:
      RenderBitmapFile(PictureFile(Index), workBitmap);
      return;
    case pkJpeg:
      RenderJpegFile(PictureFile(Index), workBitmap);
      return;
    case pkIcon:
    case pkMetafile:
      break;
    case pkNone:
      return;
  }
  // Icons and metafiles are small: drawn whole on a render surface, owned by the window for
  // this call only, hidden and without a parent, so it never gets a window of its own. The
  // guard destroys it on every way out.
  TImage& surface = TComponent::Create<TImage>(*this);
  TComponentScope surfaceScope(surface);
  surface.SetVisible(false);
  std::unique_ptr<TGraphic> picture = NewGraphic(kind);
  picture->LoadFromFile(PictureFile(Index));
  // The size is set before the canvas is first used, so the raster is made at exactly the
  // picture's size.
  surface.SetWidth(picture->Width());
  surface.SetHeight(picture->Height());
  surface.Canvas().Draw(0, 0, *picture);
  picture.reset();
  surface.Picture().Bitmap()->SaveToFile(workBitmap);
  // The raster is not needed once it is on disk; the desktop may load the file at once.
  surface.Picture().Bitmap()->Clear();
}
