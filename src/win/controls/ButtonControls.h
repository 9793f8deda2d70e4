#pragma once
// Standard controls: check box, radio button, group box.
//
// Check boxes and radio buttons keep their state themselves (the system's button styles
// without automatic checking), so a state set from code and one set by the user run the
// same way: OnClick comes whenever the state changes, except while the owner is loading.
// The arrow keys move the focus to the next control of the same parent.

#include <string>

#include "win/window/Control.h"

enum TCheckBoxState { cbUnchecked, cbChecked };

// What check boxes and radio buttons share: the arrow keys move the focus among the
// controls of the same parent.
class TButtonControl : public TWinControl {
public:
  using TWinControl::TWinControl;

protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class TCheckBox : public TButtonControl {
public:
  explicit TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {}

  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState state);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }

protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWnd() override;
  bool CNCommand(WORD code) override;

private:
  TCheckBoxState FState = cbUnchecked;
};

// The radio buttons of one parent exclude each other: checking one unchecks the others.
// Only the checked one is a tab stop, so the Tab key lands on the choice that holds.
class TRadioButton : public TButtonControl {
public:
  explicit TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {}

  bool Checked() const { return FChecked; }
  void SetChecked(bool checked);

  // The arrow keys stop at every radio button, tab stop or not, and check the one they reach.
  bool IsArrowKeyStop() const override { return true; }
  void ReachedByArrowKey() override { SetChecked(true); }

protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWnd() override;
  bool CNCommand(WORD code) override;

private:
  void UpdateWindowState();

  bool FChecked = false;
};

// A frame with a caption at its top left that groups the controls placed on it. The caption
// is drawn as it stands, blanks included, so the frame line stops short of the text.
class TGroupBox : public TCustomControl {
public:
  explicit TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {}

  // Draws the frame and caption; serves WM_PAINT and WM_PRINTCLIENT.
  void PaintContent(HDC dc) override;

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
