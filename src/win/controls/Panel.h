#pragma once
// A panel: a container with a raised or lowered bevel frame and an optional centred caption.

#include <string>

#include "win/window/Control.h"
#include "win/window/ControlTypes.h"

enum class TPanelBevel { bvNone, bvLowered, bvRaised };
using enum TPanelBevel;

class TPanel : public TCustomControl {
public:
  explicit TPanel(TComponent* AOwner) : TCustomControl(AOwner) {}

  void SetCaption(const std::string& caption) override;

  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel bevel);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel bevel);

  // The panel's colour; its parent's while ParentColor holds.
  TColor Color() const;
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool parentColor);
  TColor BackgroundColor() const override { return Color(); }

  // Paints the panel into `dc` (WM_PAINT and WM_PRINTCLIENT).
  void PaintContent(HDC dc) override;

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  TPanelBevel FBevelInner = bvNone;
  TPanelBevel FBevelOuter = bvRaised;
  // Each bevel one pixel wide, with no border between them.
  static constexpr int kBevelWidth = 1;
  static constexpr int kBorderWidth = 0;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
};

// Draws a frame `width` pixels wide inside `rect`: top and left in `topLeft`, bottom and
// right in `bottomRight`; `rect` shrinks to the inside of the frame.
void Frame3D(HDC dc, RECT& rect, TColor topLeft, TColor bottomRight, int width);
