#include "support/MouseInput.h"

#include <vector>

#include "support/MouseEvents.h"

namespace {

// The desktop's thread has handled everything that was sent to it before this call.
void WaitForTheDesktop() {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
}

void Clicks(POINT at, MouseButton button, int count) {
  PlacePointer(at);
  const DWORD down = button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
  const DWORD up = button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  std::vector<INPUT> inputs;
  for (int i = 0; i < count; ++i) {
    inputs.push_back(MouseButtonEventAt(at, down));
    inputs.push_back(MouseButtonEventAt(at, up));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

bool PlacePointer(POINT screen) {
  // The pointer itself goes there (Wine moves the X pointer too) and the move goes through the
  // input queue, as a hand's does, so the windows on the way see it.
  SetCursorPos(screen.x, screen.y);
  INPUT move = MouseMoveEvent(screen);
  SendInput(1, &move, sizeof(INPUT));
  // A window that the move made appear or vanish under the pointer, in any process (a tooltip
  // hiding from it), can still report the X pointer's old place once. Wine asks X again when
  // its own note is older than a tenth of a second, and X has the pointer here: so the pointer
  // is in place once it has stayed here longer than that and the desktop has handled
  // everything since. This handles none of this thread's messages, so it may run inside a
  // menu's loop.
  const DWORD start = GetTickCount();
  DWORD hereSince = 0;
  WaitForTheDesktop();
  while (GetTickCount() - start < 20000) {
    if (!PointerAt(screen)) {
      hereSince = 0;
    } else if (!hereSince) {
      hereSince = GetTickCount();
    } else if (GetTickCount() - hereSince > 150) {
      WaitForTheDesktop();
      if (PointerAt(screen)) return true;
      hereSince = 0;
    }
    // Lets this thread take in its own pointer events from X, which may be among the late ones,
    // without handling any message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return false;
}

bool PointerAt(POINT screen) {
  POINT now{};
  return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
}

void MouseClickAt(POINT screen, MouseButton button) { Clicks(screen, button, 1); }

void MouseDoubleClickAt(POINT screen) { Clicks(screen, MouseButton::Left, 2); }
