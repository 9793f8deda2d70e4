#include "win/controls/Button.h"

#include "win/window/Form.h"

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "BUTTON";
  params.OwnClass = false;
  params.Style |= WS_TABSTOP | (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TButton::SetDefault(bool isDefault) {
  FDefault = isDefault;
  if (HandleAllocated()) SendMessageA(FHandle, BM_SETSTYLE, FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

bool TButton::CNCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

void TButton::Click() {
  if (ModalResult != 0)
    if (TForm* form = FormOf(this)) form->ModalResult = ModalResult;
  TWinControl::Click();
}

LRESULT TButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE) {
    // While it has the focus, Enter is meant for this button, whichever is the default.
    LRESULT code = TWinControl::WndProc(msg, wParam, lParam);
    if (Focused()) code = (code & ~DLGC_UNDEFPUSHBUTTON) | DLGC_DEFPUSHBUTTON;
    return code;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}
