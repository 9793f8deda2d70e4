/*
 * Leaves drawing to the graphic, which decides whether it scales; Draw just builds a rectangle
 * from the size the graphic reports.
 */
#include "win/graphics/Canvas.h"

#include "win/graphics/Graphic.h"
#include "win/system/Handles.h"

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
  const RECT rect{x, y, x + graphic.Width(), y + graphic.Height()};
  graphic.Draw(*this, rect);
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic& graphic) { graphic.Draw(*this, rect); }

void TCanvas::FillRect(const RECT& rect, COLORREF color) {
  UniqueHBrush brush(CreateSolidBrush(color));
  ::FillRect(FHandle, &rect, brush.Get());
}
