#pragma once
// Mouse events for SendInput.

#include <windows.h>

// A move to a screen point, in the absolute units (65536 across the screen) rounded up, so
// that scaling them back to pixels lands on the point itself.
inline INPUT MouseMoveEvent(POINT screen) {
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  const LONGLONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  move.mi.dx = static_cast<LONG>((screen.x * 65536LL + width - 1) / width);
  move.mi.dy = static_cast<LONG>((screen.y * 65536LL + height - 1) / height);
  return move;
}

// A button event at a screen point: the point travels with the button in one input.
inline INPUT MouseButtonEventAt(POINT screen, DWORD button) {
  INPUT input = MouseMoveEvent(screen);
  input.mi.dwFlags |= button;
  return input;
}
