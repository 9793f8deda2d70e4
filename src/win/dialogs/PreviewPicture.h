#pragma once
// The picture that the preview pane of the picture open dialog shows, and the painter of the
// pane.

#include <windows.h>

#include <string>

#include "win/graphics/Picture.h"

// A picture read for the preview, by the graphics classes that the program reads pictures
// with (the kind chosen by the file's extension).
class TPreviewPicture {
public:
  // "Bitmap image is not valid" when the file gives no picture of at least a pixel.
  explicit TPreviewPicture(const TFilePath& path);

  void Draw(HDC dc, const RECT& rect);

  int Width = 0;
  int Height = 0;

private:
  TPicture FPicture;
};

// Paints the pane: a sunken frame, and in it the picture (none for nullptr) centred, scaled
// down with its proportions kept when it is larger than the pane.
void PaintPreviewPane(const DRAWITEMSTRUCT& item, TPreviewPicture* picture);
