#pragma once
// Real user input for tests: the mouse and the keyboard through SendInput, as a user's hand
// gives it, so it goes through the system's hit testing, focus and message loop.

#include <windows.h>

// Moves the mouse to a point of the screen.
void MoveMouseTo(POINT screen);
// Clicks the left button at a point of the screen, or at the middle of a window.
void ClickAt(POINT screen);
void ClickWindow(HWND window);
// Presses and releases a key.
void PressKey(WORD virtualKey);
