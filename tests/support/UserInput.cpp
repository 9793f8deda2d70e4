#include "support/UserInput.h"

#include <memory>

#include "support/MouseEvents.h"

namespace {

void Send(INPUT input) { SendInput(1, &input, sizeof(INPUT)); }

bool PointerAt(POINT screen) {
  POINT now;
  GetCursorPos(&now);
  return now.x == screen.x && now.y == screen.y;
}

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

// Moves the pointer to `where` (found when the steps run) and waits until it rests there:
// seen at the point on three checks in a row, moved again whenever it was pushed away.
TestSteps RestPointerSteps(std::function<POINT()> where) {
  auto target = std::make_shared<POINT>();
  auto resting = std::make_shared<int>(0);
  return {[where, target, resting] {
            *target = where();
            *resting = 0;
            Send(MouseMoveEvent(*target));
            return true;
          },
          [target, resting] {
            if (!PointerAt(*target)) {
              *resting = 0;
              Send(MouseMoveEvent(*target));
              return false;
            }
            return ++*resting >= 3;
          }};
}

TestSteps ButtonStep(TestSteps steps, DWORD flags) {
  steps.push_back([flags] {
    if (flags & MOUSEEVENTF_LEFTDOWN) Send(MouseButtonEvent(MOUSEEVENTF_LEFTDOWN));
    if (flags & MOUSEEVENTF_LEFTUP) Send(MouseButtonEvent(MOUSEEVENTF_LEFTUP));
    return true;
  });
  return steps;
}

}  // namespace

TestSteps MoveMouseSteps(POINT screen) {
  return RestPointerSteps([screen] { return screen; });
}

TestSteps MoveMouseSteps(HWND window) {
  return RestPointerSteps([window] { return MiddleOf(window); });
}

TestSteps ClickSteps(HWND window) {
  return ButtonStep(RestPointerSteps([window] { return MiddleOf(window); }), MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP);
}

TestSteps PressMouseSteps(HWND window) {
  return ButtonStep(RestPointerSteps([window] { return MiddleOf(window); }), MOUSEEVENTF_LEFTDOWN);
}

TestSteps ReleaseMouseSteps(POINT screen) {
  return ButtonStep(MoveMouseSteps(screen), MOUSEEVENTF_LEFTUP);
}

void PressKey(WORD virtualKey) {
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}
