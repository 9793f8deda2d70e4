#pragma once
// Real input for the tests of controls, through SendInput alone: the pointer moved and clicked
// with absolute moves in the input queue (no warp of the pointer, so no late pointer events
// can land between a press and its release), and keys for the focused control.

#include <windows.h>

#include <string>

// The centre of a window, in screen coordinates.
POINT CentreOf(HWND window);
// Moves the pointer to a point of the screen.
void MoveMouseTo(POINT screen);
// A left click at a point of the screen (the pointer stays there).
void ClickAt(POINT screen);
// Presses and releases one key.
void PressKey(WORD virtualKey);
// Types characters of the ANSI code page.
void TypeText(const std::string& text);
