#include "win/controls/Panel.h"

#include "win/system/Handles.h"

namespace {

void FillColor(HDC dc, const RECT& rect, TColor color) {
  UniqueHBrush brush(CreateSolidBrush(ColorToRGB(color)));
  FillRect(dc, &rect, brush.Get());
}

void DrawBevel(HDC dc, RECT& rect, TPanelBevel bevel, int width) {
  if (bevel == bvNone) return;
  const bool raised = bevel == bvRaised;
  Frame3D(dc, rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, width);
}

}  // namespace

void Frame3D(HDC dc, RECT& rect, TColor topLeft, TColor bottomRight, int width) {
  for (int i = 0; i < width && rect.right - rect.left > 0 && rect.bottom - rect.top > 0; ++i) {
    // The corners top-right and bottom-left belong to the bottom-right edge.
    FillColor(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillColor(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillColor(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillColor(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    InflateRect(&rect, -1, -1);
  }
}

void TPanel::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "TPanel";
  params.Style |= WS_CLIPCHILDREN;
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPanel::SetCaption(const std::string& caption) {
  TWinControl::SetCaption(caption);
  Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel bevel) {
  FBevelInner = bevel;
  Invalidate();
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
  FBevelOuter = bevel;
  Invalidate();
}

TColor TPanel::Color() const { return FParentColor ? ParentBackgroundColor() : FColor; }

void TPanel::SetColor(TColor color) {
  FColor = color;
  FParentColor = false;
  Invalidate();
}

void TPanel::SetParentColor(bool parentColor) {
  FParentColor = parentColor;
  Invalidate();
}

void TPanel::PaintContent(HDC dc) {
  RECT rect;
  GetClientRect(FHandle, &rect);
  FillColor(dc, rect, Color());
  DrawBevel(dc, rect, FBevelOuter, kBevelWidth);
  InflateRect(&rect, -kBorderWidth, -kBorderWidth);
  DrawBevel(dc, rect, FBevelInner, kBevelWidth);
  if (FCaption.empty()) return;
  TSelectObjectScope font(dc, ControlFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Enabled() ? clWindowText : clGrayText));
  DrawTextA(dc, FCaption.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
}

LRESULT TPanel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      // Children that show the panel through (labels) ask for its background this way.
      RECT rect;
      GetClientRect(FHandle, &rect);
      FillColor(reinterpret_cast<HDC>(wParam), rect, Color());
      return 1;
    }
    case WM_SIZE:
      Invalidate();  // the bevel follows the size
      break;
  }
  return TCustomControl::WndProc(msg, wParam, lParam);
}
