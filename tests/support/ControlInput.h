#pragma once
// Real input for the tests of controls: the pointer put at a point and clicked there (see
// MouseInput.h), and characters typed into the focused control. (Keys and the middle of a
// window come from UserInput.h.)

#include <windows.h>

#include <string>

#include "support/MouseInput.h"
#include "support/UserInput.h"

// The pointer goes to a point of the screen and the left button goes down, or up, there.
void PressAt(POINT screen);
void ReleaseAt(POINT screen);
// Types characters of the ANSI code page.
void TypeText(const std::string& text);
