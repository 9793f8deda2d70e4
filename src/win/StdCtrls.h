#pragma once
// Standard controls: check box, radio button, group box, label, push button.

#include <string>

#include "win/Control.h"

class TCheckBox : public TWinControl {
public:
  explicit TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {}
  bool Checked() const { return FChecked; }
  void SetChecked(bool checked) { FChecked = checked; }

private:
  bool FChecked = false;
};
