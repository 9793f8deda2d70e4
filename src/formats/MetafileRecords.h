#pragma once
// What the checks of enhanced and Windows metafiles share. The system's metafile player trusts
// every record it is given: a record of size 0 makes it loop for ever, a handle or a count that
// lies makes it read or write outside its tables. So every record is checked before any is
// played: its size, that it lies inside the file, that the last one ends the file, and for each
// kind of record that the player is given, the handle indices, counts and offsets it holds.
// Kinds of record not listed are refused. And the drawing, followed through the mapping its
// records set up, must stay near its frame (see formats/DrawingReach.h).

#include <cstdint>

// Brush styles whose hatch field is a number, never a pointer or a handle: solid, null, hatched.
inline bool PlainBrushStyle(uint32_t style) { return style <= 2; }
