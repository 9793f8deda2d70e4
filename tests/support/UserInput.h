#pragma once
// Real user input for tests: the mouse and the keyboard through SendInput, as a user's hand
// gives it, so it goes through the system's hit testing, focus and message loop.
//
// The mouse comes as steps for RunSteps: a click waits until the pointer is over its target.

#include <windows.h>

#include <functional>
#include <vector>

using TestSteps = std::vector<std::function<bool()>>;

// Appends `more` to `steps`; returns `steps`.
TestSteps& Then(TestSteps& steps, TestSteps more);

// Moves the pointer to a point of the screen, or over the middle of a window (where the
// window is when the steps run), and waits until it is there.
TestSteps MoveMouseSteps(POINT screen);
TestSteps MoveMouseSteps(HWND window);
// Clicks the left button over the middle of a window.
TestSteps ClickSteps(HWND window);
// Presses the left button over the middle of a window, and releases it at a point.
TestSteps PressMouseSteps(HWND window);
TestSteps ReleaseMouseSteps(POINT screen);

// The middle of a window on the screen.
POINT MiddleOf(HWND window);
// Presses and releases a key.
void PressKey(WORD virtualKey);
// Presses a key with another held down (Shift, Ctrl): `held` goes down, `key` down and up,
// `held` up.
void PressKeyHolding(WORD held, WORD key);
