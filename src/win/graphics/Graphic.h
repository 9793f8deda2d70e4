#pragma once
// The graphic: a picture that loads from a file, reports its size and draws on a canvas. Its
// classes are Windows bitmaps (win/graphics/Bitmap.h), icons (win/graphics/Icon.h), metafiles (win/graphics/Metafile.h)
// and JPEG pictures (win/graphics/JpegImage.h), each built on this base; win/graphics/PictureClasses.h makes
// one of them by kind, and the picture object (win/graphics/Picture.h) chooses the kind by the file's
// extension.
//
// Loading fails with "Cannot open file %s" when the file is missing or cannot be opened for
// reading (it is opened read-only, and others may read it meanwhile), or with the class's own
// message when the content is not a picture of its kind; the object then keeps what it held.

#include <windows.h>

#include <memory>

#include "base/Component.h"
#include "formats/PictureFormats.h"
#include "win/graphics/Canvas.h"
#include "win/system/FilePath.h"

class TGraphic : public TObject {
public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  virtual void LoadFromFile(const TFilePath& fileName) = 0;
  // Reads the file for a picture shown no larger than about width x height pixels. A class
  // that can decode at a reduced scale keeps only what covers that; the rest read it whole.
  virtual void LoadReducedFromFile(const TFilePath& fileName, int width, int height) {
    (void)width;
    (void)height;
    LoadFromFile(fileName);
  }
  // Draws the picture with its top-left corner at `rect`'s, scaled to `rect`.
  virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;

  TNotifyEvent OnChange;

protected:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};
