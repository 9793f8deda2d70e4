#pragma once
// Real input for the tests of controls, through SendInput alone: the pointer moved and clicked
// at once with absolute moves in the input queue, and characters typed into the focused
// control. (Keys and the middle of a window come from UserInput.h.)

#include <windows.h>

#include <string>

#include "support/UserInput.h"

// Moves the pointer to a point of the screen.
void MoveMouseTo(POINT screen);
// A left click at a point of the screen (the pointer stays there).
void ClickAt(POINT screen);
// The left button goes down, or up, at a point of the screen. The point travels with the
// button in one input, so no pointer event of an earlier move can come between them.
void PressAt(POINT screen);
void ReleaseAt(POINT screen);
// Types characters of the ANSI code page.
void TypeText(const std::string& text);
