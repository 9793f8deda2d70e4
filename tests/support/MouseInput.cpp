#include "support/MouseInput.h"

#include <windows.h>

#include <vector>

namespace {

INPUT ButtonInput(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

void Clicks(int x, int y, MouseButton button, int count) {
  SetCursorPos(x, y);
  const DWORD down = button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
  const DWORD up = button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  std::vector<INPUT> inputs;
  for (int i = 0; i < count; ++i) {
    inputs.push_back(ButtonInput(down));
    inputs.push_back(ButtonInput(up));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

void MouseClickAt(int x, int y, MouseButton button) { Clicks(x, y, button, 1); }

void MouseDoubleClickAt(int x, int y) { Clicks(x, y, MouseButton::Left, 2); }
