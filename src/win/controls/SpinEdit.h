#pragma once
// A spin edit: a one-line edit for a whole number with up and down arrows at its right. The
// arrows are a window of their own beside the field, which is narrowed by their width, so
// nothing the field paints ever covers them; the control's bounds take in both.
// The text is the truth: it is read as it stands, and the arrows and the Up and Down keys
// step from the number it holds. A number outside MinValue..MaxValue is brought into range
// only when the focus moves to another control of the same window, so what the user typed
// stays while the field has the focus; a field that holds no number is left as it is.

#include <string>

#include "win/window/Control.h"

class TSpinButton;

class TSpinEdit : public TWinControl {
public:
  explicit TSpinEdit(TComponent* AOwner);

  int MinValue() const { return FMinValue; }
  void SetMinValue(int value) { FMinValue = value; }
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int value) { FMaxValue = value; }
  int Increment = 1;

  // The number the text holds (MinValue when it holds none); setting it brings it into range.
  int Value() const;
  void SetValue(int value);

  // The text as it stands; setting it runs OnChange when it differs.
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text);

  // Every change of the text, typed, pasted, by the arrows or from code.
  TNotifyEvent OnChange;

  // The arrows' window (beside the field's, on the same parent); none before the field has one.
  HWND ArrowsHandle() const;

  void SetParent(TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;

protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool CNCommand(WORD code) override;

private:
  friend class TSpinButton;
  int Clamp(long long value) const;
  // One step up (1) or down (-1), as the arrows and the arrow keys make it.
  void Step(int direction);
  void PlaceFieldAndArrows();
  void ExitField();

  TSpinButton* FButton = nullptr;
  int FMinValue = 0;
  int FMaxValue = 0;
};

// The two arrows of a spin edit; they step while held and never take the focus.
class TSpinButton : public TCustomControl {
public:
  TSpinButton(TComponent* AOwner, TSpinEdit& edit) : TCustomControl(AOwner), FEdit(edit) {}

  // The arrows' width: 15 pixels at 96 pixels per inch, growing with the screen.
  static int ArrowsWidth();
  void PaintContent(HDC dc) override;

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  enum class Part { none, up, down };
  Part PartAt(POINT point) const;
  void Press(Part part);
  void Release();
  void Repeat();

  TSpinEdit& FEdit;
  Part FPressed = Part::none;
  bool FInside = false;
};
