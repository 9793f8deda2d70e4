#pragma once
// The words every window description is written in: a control of the form placed on its
// parent with its name and bounds, a label that sizes itself to its text, and a handler of
// the form bound to an event. Descriptions give lengths in pixels at 96 pixels per inch;
// ScaledToScreen turns each into the screen's pixels as the window is built.

#include <string>

#include "win/controls/Label.h"
#include "win/window/Control.h"
#include "win/window/ScreenDensity.h"

struct Bounds {
  int Left, Top, Width, Height;
};

// A new control of `owner`, named, at `bounds` (of the description) on `parent`.
template <typename T>
T* Place(TComponent& owner, TWinControl& parent, const char* name, Bounds bounds) {
  T& control = TComponent::Create<T>(owner);
  control.SetName(name);
  control.SetBounds(ScaledToScreen(bounds.Left), ScaledToScreen(bounds.Top), ScaledToScreen(bounds.Width),
                    ScaledToScreen(bounds.Height));
  control.SetParent(&parent);
  return &control;
}

// A label at (left, top) of the description that sizes itself to its text.
inline TLabel* PlaceLabel(TComponent& owner, TWinControl& parent, const char* name, int left, int top,
                          const std::string& caption) {
  TLabel& label = TComponent::Create<TLabel>(owner);
  label.SetName(name);
  label.SetCaption(caption);
  label.SetBounds(ScaledToScreen(left), ScaledToScreen(top), label.Width(), label.Height());
  label.SetParent(&parent);
  return &label;
}

// The event handler that runs `handler` of `form` with the event's arguments.
template <typename Form, typename... Args>
auto Bind(Form* form, void (Form::*handler)(Args...)) {
  return [form, handler](Args... args) { (form->*handler)(args...); };
}
