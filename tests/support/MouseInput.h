#pragma once
// Real mouse input for tests: the pointer moves to a screen point and the buttons go down and
// up there, through the system's input queue as a user's clicks do.
//
// Under Wine on X the pointer has two places, Wine's and the X server's, and for a moment
// after a move a window appearing or vanishing under the pointer in another process can tell
// Wine the X pointer's old place, which takes the pointer back there; so every move here waits
// until both agree before anything else happens.

#include <windows.h>

enum class MouseButton { Left, Right };

// Puts the pointer at a screen point and waits (20 s at most) until it stays there.
// True when it is there.
bool PlacePointer(POINT screen);

// Whether the pointer is at a screen point.
bool PointerAt(POINT screen);

// Clicks (or double-clicks) there: the pointer is put there first, then the button goes down
// and up at that point.
void MouseClickAt(POINT screen, MouseButton button = MouseButton::Left);
void MouseDoubleClickAt(POINT screen);
