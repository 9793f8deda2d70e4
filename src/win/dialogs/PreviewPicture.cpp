#include "win/dialogs/PreviewPicture.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "win/window/ScreenDensity.h"

namespace {
constexpr int kCoveredWidth = 256;
constexpr int kCoveredHeight = 256;
}  // namespace

TPreviewPicture::TPreviewPicture(const TFilePath& path) {
  // The pane is smaller than this in any font at 96 pixels per inch, and grows with the
  // screen's density as its font does: a JPEG picture is decoded no larger.
  FPicture.LoadPreviewFromFile(path, ScaledToScreen(kCoveredWidth), ScaledToScreen(kCoveredHeight));
  Width = FPicture.Width();
  Height = FPicture.Height();
  if (!FPicture.Graphic() || FPicture.Graphic()->Empty() || Width <= 0 || Height <= 0)
    throw EInvalidGraphic("Bitmap image is not valid");
}

void TPreviewPicture::Draw(HDC dc, const RECT& rect) {
  TCanvas canvas(dc);
  canvas.StretchDraw(rect, *FPicture.Graphic());
}

void PaintPreviewPane(const DRAWITEMSTRUCT& item, TPreviewPicture* picture) {
  RECT frame = item.rcItem;
  FillRect(item.hDC, &frame, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(item.hDC, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(item.hDC, &frame, GetSysColorBrush(COLOR_WINDOW));
  if (!picture) return;
  InflateRect(&frame, -2, -2);
  const int areaWidth = frame.right - frame.left;
  const int areaHeight = frame.bottom - frame.top;
  if (areaWidth <= 0 || areaHeight <= 0) return;
  // A picture larger than the pane is scaled down with its proportions kept; a smaller one
  // shows at its own size. Either way it is centred.
  int width = picture->Width;
  int height = picture->Height;
  if (width > areaWidth || height > areaHeight) {
    if (static_cast<long long>(width) * areaHeight > static_cast<long long>(height) * areaWidth) {
      height = std::max(1, MulDiv(height, areaWidth, width));
      width = areaWidth;
    } else {
      width = std::max(1, MulDiv(width, areaHeight, height));
      height = areaHeight;
    }
  }
  const int left = frame.left + (areaWidth - width) / 2;
  const int top = frame.top + (areaHeight - height) / 2;
  const RECT target{left, top, left + width, top + height};
  const int saved = SaveDC(item.hDC);
  IntersectClipRect(item.hDC, frame.left, frame.top, frame.right, frame.bottom);
  picture->Draw(item.hDC, target);
  RestoreDC(item.hDC, saved);
}
