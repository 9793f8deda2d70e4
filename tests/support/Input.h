#pragma once
// The user's mouse and keyboard for a test: real input through SendInput, which the window
// under the pointer or with the focus receives as from the devices.

#include <windows.h>

#include <string>

// Moves the pointer to a point of the screen.
void MoveMouseTo(POINT screen);
// The centre of a window, in screen coordinates.
POINT CentreOf(HWND window);
// A left click at a point of the screen (the pointer stays there).
void ClickAt(POINT screen);
// Presses and releases one key.
void PressKey(WORD virtualKey);
// Types characters of the ANSI code page.
void TypeText(const std::string& text);
