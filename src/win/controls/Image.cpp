#include "win/controls/Image.h"

#include "base/Exceptions.h"
#include "win/graphics/Bitmap.h"

TImage::TImage(TComponent* AOwner) : TCustomControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
  if (!FPicture->Graphic()) {
    auto raster = std::make_unique<TBitmap>();
    raster->SetDeviceSize(Width(), Height());
    FPicture->SetGraphic(std::move(raster));
  }
  TBitmap* bitmap = FPicture->Bitmap();
  if (!bitmap) throw EInvalidOperation("Can only modify an image if it contains a bitmap");
  return bitmap->Canvas();
}

void TImage::SetStretch(bool stretch) {
  if (stretch == FStretch) return;
  FStretch = stretch;
  Invalidate();
}

void TImage::PictureChanged() { Invalidate(); }

void TImage::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "KorvexImage";
  params.ClassStyle = CS_HREDRAW | CS_VREDRAW;
}

void TImage::PaintContent(HDC dc) {
  TCanvas canvas(dc);
  const RECT client{0, 0, Width(), Height()};
  canvas.FillRect(client, GetSysColor(COLOR_BTNFACE));
  TGraphic* graphic = FPicture->Graphic();
  if (!graphic || graphic->Empty()) return;
  if (FStretch)
    canvas.StretchDraw(client, *graphic);
  else
    canvas.Draw(0, 0, *graphic);
}

LRESULT TImage::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // PaintContent covers the whole client area
  }
  return TCustomControl::WndProc(msg, wParam, lParam);
}
