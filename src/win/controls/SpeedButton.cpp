#include "win/controls/SpeedButton.h"

#include <windowsx.h>

#include "base/Exceptions.h"
#include "win/window/ScreenDensity.h"

void TSpeedButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // A double click is a second press, as two quick clicks are.
  params.SetButtonFaceClass("KorvexSpeedButton");
}

void TSpeedButton::SetFlat(bool flat) {
  FFlat = flat;
  Invalidate();
}

namespace {

HBITMAP LoadStrip(HINSTANCE instance, const char* resourceName) {
  return static_cast<HBITMAP>(LoadImageA(instance, resourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace

void TSpeedButton::LoadGlyph(HINSTANCE instance, const char* resourceName) {
  UniqueHBitmap designed(LoadStrip(instance, resourceName));
  if (!designed) throw EInvalidGraphic(Format("Resource %s not found", resourceName));
  // Shown pixel for pixel: the strip drawn for the nearest size not above the designed one
  // grown with the screen.
  BITMAP info{};
  GetObjectA(designed.Get(), sizeof(info), &info);
  const std::string drawn = PictureResourceForScreen(instance, resourceName, RT_BITMAP, info.bmHeight);
  if (drawn != resourceName)
    if (HBITMAP bitmap = LoadStrip(instance, drawn.c_str())) {
      SetGlyph(bitmap);
      return;
    }
  SetGlyph(designed.Release());
}

void TSpeedButton::SetGlyph(HBITMAP bitmap) {
  FGlyph.Reset(bitmap);
  FGlyphWidth = FGlyphHeight = FNumGlyphs = 0;
  BITMAP info{};
  if (bitmap && GetObjectA(bitmap, sizeof(info), &info) && info.bmHeight > 0 && info.bmWidth > 0) {
    // A strip whose width is a whole multiple of its height holds that many square images.
    FNumGlyphs = info.bmWidth % info.bmHeight == 0 ? info.bmWidth / info.bmHeight : 1;
    FGlyphWidth = info.bmWidth / FNumGlyphs;
    FGlyphHeight = info.bmHeight;
  }
  Invalidate();
}

void TSpeedButton::SetEnabled(bool enabled) {
  if (!enabled) {
    CancelPress();
    FMouseInControl = false;
  }
  TWinControl::SetEnabled(enabled);
  Invalidate();
}

bool TSpeedButton::ContainsPoint(POINT point) const {
  RECT client;
  GetClientRect(FHandle, &client);
  return PtInRect(&client, point) != FALSE;
}

void TSpeedButton::MouseMove(POINT point) {
  if (!FMouseInControl) {
    FMouseInControl = true;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, FHandle, 0};
    TrackMouseEvent(&track);
    Invalidate();
  }
  if (FPressed) {
    const bool inside = ContainsPoint(point);
    if (inside != FPointerInside) {
      FPointerInside = inside;
      Invalidate();
    }
  }
}

void TSpeedButton::MouseDown() {
  FPressed = true;
  FPointerInside = true;
  SetCapture(FHandle);
  Invalidate();
}

void TSpeedButton::MouseUp(POINT point) {
  if (!FPressed) return;
  const bool inside = ContainsPoint(point);
  CancelPress();
  if (!inside) FMouseInControl = false;
  Invalidate();
  // The capture is gone before the handler runs, so a box that it opens gets the mouse.
  if (inside) Click();
}

void TSpeedButton::MouseLeave() {
  FMouseInControl = false;
  Invalidate();
}

void TSpeedButton::CancelPress() {
  const bool wasPressed = FPressed;
  FPressed = false;
  FPointerInside = false;
  if (wasPressed && FHandle && GetCapture() == FHandle) ReleaseCapture();
}

void TSpeedButton::DrawGlyph(HDC dc, int left, int top) {
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  TSelectObjectScope selected(source.Get(), FGlyph.Get());
  const COLORREF transparent = GetPixel(source.Get(), 0, FGlyphHeight - 1);
  const int image = !IsWindowEnabled(FHandle) && FNumGlyphs > 1 ? 1 : 0;
  GdiTransparentBlt(dc, left, top, FGlyphWidth, FGlyphHeight, source.Get(), image * FGlyphWidth, 0, FGlyphWidth,
                    FGlyphHeight, transparent);
}

void TSpeedButton::DrawCaption(HDC dc, RECT area) {
  const std::string text = Caption();
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  SetBkMode(dc, TRANSPARENT);
  if (IsWindowEnabled(FHandle)) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    return;
  }
  // Disabled text is embossed: a highlight one pixel down and right under a shadow.
  RECT highlight = area;
  OffsetRect(&highlight, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &highlight, format);
  SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

void TSpeedButton::PaintContent(HDC dc) {
  RECT client;
  GetClientRect(FHandle, &client);
  const bool enabled = IsWindowEnabled(FHandle) != FALSE;
  const bool down = enabled && Pressed();
  if (FFlat) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (down)
      DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
    else if (enabled && FMouseInControl)
      DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
  } else {
    RECT face = client;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
  }
  const int shift = down ? 1 : 0;
  TSelectObjectScope font(dc, ControlFont());
  const std::string text = Caption();
  SIZE textSize{0, 0};
  if (!text.empty()) GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &textSize);
  const bool hasGlyph = FGlyph && FGlyphWidth > 0;
  const int spacing = hasGlyph && !text.empty() ? ScaledToScreen(4) : 0;
  const int contentWidth = (hasGlyph ? FGlyphWidth : 0) + spacing + textSize.cx;
  int left = (client.right - contentWidth) / 2 + shift;
  if (hasGlyph) {
    DrawGlyph(dc, left, (client.bottom - FGlyphHeight) / 2 + shift);
    left += FGlyphWidth + spacing;
  }
  if (!text.empty()) {
    RECT area{left, shift, left + textSize.cx, client.bottom + shift};
    if (!hasGlyph) area = RECT{shift, shift, client.right + shift, client.bottom + shift};
    DrawCaption(dc, area);
  }
}

LRESULT TSpeedButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // the paint fills the whole button
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(ControlFont());  // the font it paints with
    case WM_MOUSEMOVE:
      MouseMove(point);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown();
      return 0;
    case WM_LBUTTONUP:
      MouseUp(point);
      return 0;
    case WM_MOUSELEAVE:
      MouseLeave();
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != FHandle && FPressed) {
        FPressed = FPointerInside = false;
        Invalidate();
      }
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;  // the dialog keys pass it by
    case WM_SETFOCUS:
      // Never keeps the focus: it goes back where it came from.
      if (HWND previous = reinterpret_cast<HWND>(wParam); previous && IsWindow(previous)) ::SetFocus(previous);
      return 0;
  }
  return TCustomControl::WndProc(msg, wParam, lParam);
}
