/*
 * Builds mouse gestures as lists of steps, and sends key presses straight away. The mouse
 * functions all go through PointerSteps and differ in the target and the buttons they pass;
 * nothing moves until the steps are run in order. A step returns false while it still has to wait.
 */
#include "support/UserInput.h"

#include <memory>

#include "support/MouseEvents.h"
#include "support/MouseInput.h"

namespace {

void Send(INPUT input) { SendInput(1, &input, sizeof(INPUT)); }

}  // namespace

TestSteps& Then(TestSteps& steps, TestSteps more) {
  for (auto& step : more) steps.push_back(std::move(step));
  return steps;
}

POINT MiddleOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

namespace {

// Puts the pointer at `where` (found when the steps run), waits until it is there, and then
// sends `buttons` (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP or both, in that order) at that
// point, the point travelling with each button.
TestSteps PointerSteps(std::function<POINT()> where, DWORD buttons = 0) {
  // The steps share this point: the first fills it in, the later ones read it. It lives on the
  // heap because the steps run after this function has returned.
  auto target = std::make_shared<POINT>();
  TestSteps steps = {[where, target] {
                       *target = where();
                       PlacePointer(*target);
                       return true;
                     },
                     [target] { return PointerAt(*target); }};
  // Without buttons the list ends once the pointer has arrived, which is all a plain move needs.
  if (buttons)
    steps.push_back([target, buttons] {
      // The fixed order of this list makes a click, which sets both flags, press before it
      // releases.
      for (DWORD button : {DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}})
        if (buttons & button) Send(MouseButtonEventAt(*target, button));
      return true;
    });
  return steps;
}

}  // namespace

TestSteps MoveMouseSteps(POINT screen) {
  return PointerSteps([screen] { return screen; });
}

TestSteps MoveMouseSteps(HWND window) {
  return PointerSteps([window] { return MiddleOf(window); });
}

TestSteps ClickSteps(HWND window) {
  return PointerSteps([window] { return MiddleOf(window); }, MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP);
}

TestSteps PressMouseSteps(HWND window) {
  return PointerSteps([window] { return MiddleOf(window); }, MOUSEEVENTF_LEFTDOWN);
}

TestSteps ReleaseMouseSteps(POINT screen) {
  return PointerSteps([screen] { return screen; }, MOUSEEVENTF_LEFTUP);
}

void PressKey(WORD virtualKey) {
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // Both events go in one call, so no other input can come between the press and the release.
  SendInput(2, inputs, sizeof(INPUT));
}

void PressKeyHolding(WORD held, WORD key) {
  INPUT inputs[4]{};
  // The first two entries go down and the last two up. For Shift and Tab that is Shift down, Tab
  // down, Tab up, Shift up.
  const WORD keys[4] = {held, key, key, held};
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = keys[i];
    if (i >= 2) inputs[i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  SendInput(4, inputs, sizeof(INPUT));
}
