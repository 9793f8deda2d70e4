#pragma once
// A push button. Enter presses the button that has the focus, else the form's default button;
// a button with a modal result ends its form's modal showing with that result when clicked.

#include "win/window/Control.h"

class TButton : public TWinControl {
public:
  explicit TButton(TComponent* AOwner) : TWinControl(AOwner) {}

  bool Default() const { return FDefault; }
  void SetDefault(bool isDefault);
  bool IsDefaultButton() const override { return FDefault; }
  int ModalResult = 0;  // mrNone

  // Hands the modal result to the form, then runs OnClick.
  void Click() override;

protected:
  void CreateParams(TCreateParams& params) override;
  bool CNCommand(WORD code) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  bool FDefault = false;
};
