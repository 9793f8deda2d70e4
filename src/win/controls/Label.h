#pragma once
// A text label: sizes itself to its text, paints its parent's background behind the text
// (or a colour of its own), and raises OnClick for a mouse click, so a label can be a link.

#include <string>

#include "win/system/Handles.h"
#include "win/window/Control.h"
#include "win/window/ControlTypes.h"

class TLabel : public TCustomControl {
public:
  explicit TLabel(TComponent* AOwner);

  void SetCaption(const std::string& caption) override;

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool autoSize);
  // Transparent: the parent shows through around the text; else the label fills its colour.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);
  // The fill colour of an opaque label; the parent's colour while ParentColor holds.
  TColor Color() const;
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }

  void SetFontColor(TColor color);
  void SetFontStyle(unsigned styles);
  // The font the label draws with: the form's font with the label's styles.
  HFONT Font() const;

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor cursor) { FCursor = cursor; }
  // "&" marks the next character as an access key instead of showing itself.
  bool ShowAccelChar = true;

  // Paints the label into `dc` (WM_PAINT and WM_PRINTCLIENT).
  void PaintContent(HDC dc) override;

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  void AdjustSize();
  UINT TextFormat() const;

  bool FAutoSize = true;
  bool FTransparent = true;
  bool FParentColor = true;
  TColor FColor = clBtnFace;
  TColor FFontColor = clWindowText;
  unsigned FFontStyle = 0;
  TCursor FCursor = crDefault;
  bool FPressed = false;
  UniqueHFont FStyledFont;
};
