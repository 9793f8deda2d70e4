#pragma once
// Real mouse input for tests: the pointer moves to a screen point and the buttons go down and
// up there, through the system's input queue as a user's clicks do.

enum class MouseButton { Left, Right };

// Moves the pointer and waits (handling messages) until the system keeps reporting it there.
bool MouseMoveTo(int x, int y);
void MouseClickAt(int x, int y, MouseButton button = MouseButton::Left);
void MouseDoubleClickAt(int x, int y);
