#pragma once
// Speed buttons: tool buttons with a caption or a glyph that never take the keyboard focus,
// so clicking one leaves the focus where the user was typing. A flat button shows its
// raised edge only while the mouse is over it.

#include <string>

#include "win/system/Handles.h"
#include "win/window/Control.h"

class TSpeedButton : public TCustomControl {
public:
  explicit TSpeedButton(TComponent* AOwner) : TCustomControl(AOwner) {}

  bool Flat() const { return FFlat; }
  void SetFlat(bool flat);

  // The glyph: a strip of images of equal width side by side, the first for the normal
  // button and the second, if there is one, for the disabled button. The colour of the
  // strip's bottom-left pixel is transparent. On a denser screen the strip drawn for it is
  // taken (PictureResourceForScreen in win/window/ScreenDensity.h).
  void LoadGlyph(HINSTANCE instance, const char* resourceName);
  // Takes ownership of `bitmap` (none clears the glyph).
  void SetGlyph(HBITMAP bitmap);
  HBITMAP Glyph() const { return FGlyph.Get(); }
  int NumGlyphs() const { return FNumGlyphs; }

  void SetEnabled(bool enabled) override;

  // True while the mouse is over the button (the raised edge of a flat button shows).
  bool MouseInControl() const { return FMouseInControl; }
  // True while the left button, pressed on it, is held with the pointer over it.
  bool Pressed() const { return FPressed && FPointerInside; }

  // Draws the button as it stands; serves WM_PAINT and WM_PRINTCLIENT.
  void PaintContent(HDC dc) override;

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  void MouseMove(POINT point);
  void MouseDown();
  void MouseUp(POINT point);
  void MouseLeave();
  void CancelPress();
  bool ContainsPoint(POINT point) const;
  void DrawGlyph(HDC dc, int left, int top);
  void DrawCaption(HDC dc, RECT area);

  UniqueHBitmap FGlyph;
  int FGlyphWidth = 0;
  int FGlyphHeight = 0;
  int FNumGlyphs = 0;
  bool FFlat = false;
  bool FMouseInControl = false;
  bool FPressed = false;
  bool FPointerInside = false;
};
