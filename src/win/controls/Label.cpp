#include "win/controls/Label.h"

#include <windowsx.h>

#include "win/controls/ParentBackground.h"

TLabel::TLabel(TComponent* AOwner) : TCustomControl(AOwner) { AdjustSize(); }

void TLabel::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "TLabel";
}

TColor TLabel::Color() const { return FParentColor ? ParentBackgroundColor() : FColor; }

void TLabel::SetColor(TColor color) {
  FColor = color;
  FParentColor = false;
  Invalidate();
}

void TLabel::SetCaption(const std::string& caption) {
  TWinControl::SetCaption(caption);
  AdjustSize();
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  FAutoSize = autoSize;
  AdjustSize();
}

void TLabel::SetTransparent(bool transparent) {
  FTransparent = transparent;
  Invalidate();
}

void TLabel::SetFontColor(TColor color) {
  FFontColor = color;
  Invalidate();
}

void TLabel::SetFontStyle(unsigned styles) {
  FFontStyle = styles;
  FStyledFont.Reset();
  if (styles != 0) {
    LOGFONTA font{};
    GetObjectA(ControlFont(), sizeof(font), &font);
    font.lfWeight = (styles & fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (styles & fsItalic) ? TRUE : FALSE;
    font.lfUnderline = (styles & fsUnderline) ? TRUE : FALSE;
    font.lfStrikeOut = (styles & fsStrikeOut) ? TRUE : FALSE;
    FStyledFont.Reset(CreateFontIndirectA(&font));
  }
  if (HandleAllocated()) SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  AdjustSize();
  Invalidate();
}

HFONT TLabel::Font() const { return FStyledFont ? FStyledFont.Get() : ControlFont(); }

UINT TLabel::TextFormat() const { return DT_LEFT | DT_TOP | DT_EXPANDTABS | (ShowAccelChar ? 0 : DT_NOPREFIX); }

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  // An empty label keeps the height of a line, as a blank measures.
  const std::string text = FCaption.empty() ? std::string(" ") : FCaption;
  UniqueWindowDc screen(nullptr);
  TSelectObjectScope font(screen.Get(), Font());
  RECT bounds{0, 0, 0, 0};
  DrawTextA(screen.Get(), text.c_str(), -1, &bounds, TextFormat() | DT_CALCRECT);
  SetBounds(Left(), Top(), bounds.right - bounds.left, bounds.bottom - bounds.top);
}

void TLabel::PaintContent(HDC dc) {
  RECT client;
  GetClientRect(FHandle, &client);
  if (FTransparent) {
    DrawParentBackground(FHandle, dc);
  } else {
    UniqueHBrush brush(CreateSolidBrush(ColorToRGB(Color())));
    FillRect(dc, &client, brush.Get());
  }
  TSelectObjectScope font(dc, Font());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Enabled() ? FFontColor : clGrayText));
  DrawTextA(dc, FCaption.c_str(), -1, &client, TextFormat());
}

LRESULT TLabel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // the whole label is painted in WM_PAINT, without flicker
    case WM_SETCURSOR:
      if (HCURSOR cursor = CursorHandle(FCursor); cursor && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(cursor);
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      FPressed = true;
      SetCapture(FHandle);
      return 0;
    case WM_LBUTTONUP: {
      const bool pressed = FPressed;
      FPressed = false;
      if (GetCapture() == FHandle) ReleaseCapture();
      RECT client;
      GetClientRect(FHandle, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (pressed && PtInRect(&client, at)) Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      FPressed = false;
      break;
  }
  return TCustomControl::WndProc(msg, wParam, lParam);
}
