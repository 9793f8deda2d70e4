#pragma once
// Speed buttons: flat tool buttons with a two-image glyph strip that take no focus.

#include "win/Control.h"

class TSpeedButton : public TWinControl {
public:
  explicit TSpeedButton(TComponent* AOwner) : TWinControl(AOwner) {}
};
