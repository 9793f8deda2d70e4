#include "support/MouseInput.h"

#include <windows.h>

#include <vector>

#include "support/MouseEvents.h"
#include "support/WineTestSupport.h"

namespace {

void Clicks(int x, int y, MouseButton button, int count) {
  // The pointer itself goes there (Wine moves the X pointer too, so later pointer events
  // agree), and the move goes through the input queue with the clicks, so they land there.
  SetCursorPos(x, y);
  INPUT move = MouseMoveEvent(POINT{x, y});
  const DWORD down = button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
  const DWORD up = button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  std::vector<INPUT> inputs{move};
  for (int i = 0; i < count; ++i) {
    inputs.push_back(MouseButtonEvent(down));
    inputs.push_back(MouseButtonEvent(up));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

bool MouseMoveTo(int x, int y) {
  SetCursorPos(x, y);
  INPUT move = MouseMoveEvent(POINT{x, y});
  SendInput(1, &move, sizeof(INPUT));
  // Wine asks the X server again when its own note of the pointer is older than a tenth of a
  // second, and the X pointer may lag behind: the move counts once it has held that long.
  DWORD heldSince = 0;
  return PumpMessagesUntil([&] {
    POINT cursor{};
    if (!GetCursorPos(&cursor) || cursor.x != x || cursor.y != y) {
      heldSince = 0;
      return false;
    }
    if (!heldSince) heldSince = GetTickCount();
    return GetTickCount() - heldSince > 150;
  });
}

void MouseClickAt(int x, int y, MouseButton button) { Clicks(x, y, button, 1); }

void MouseDoubleClickAt(int x, int y) { Clicks(x, y, MouseButton::Left, 2); }
