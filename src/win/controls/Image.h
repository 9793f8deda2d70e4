#pragma once
// The image control: shows a picture, or a raster drawn through its canvas. It needs no
// parent window for that: without one it never gets a window, and its canvas still works
// (an off-screen render surface).

#include <memory>

#include "win/graphics/Canvas.h"
#include "win/graphics/Picture.h"
#include "win/window/Control.h"

class TImage : public TCustomControl {
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture& Picture() { return *FPicture; }
  // A canvas over the image's raster. The raster is made the first time the canvas is asked
  // for: a device-compatible bitmap of the control's width and height at that moment, white.
  // "Can only modify an image if it contains a bitmap" when the picture holds another kind.
  TCanvas& Canvas();

  // On: the picture is painted scaled to the control's size (an icon keeps its own size).
  // Off: at its own size. Either way its top-left corner is the control's.
  bool Stretch() const { return FStretch; }
  void SetStretch(bool stretch);

  // Paints the control's content on a DC: the picture over the background colour. WM_PAINT
  // and WM_PRINTCLIENT both come here.
  void PaintContent(HDC dc) override;

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  void PictureChanged();

  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false;
};
