#pragma once
// The screen's density in pixels per inch, as the system gives it to a program that declares
// itself aware of it (the manifest does), and the window descriptions' lengths on it.

#include <windows.h>

#include <string>

#include "base/DpiScaling.h"

// The system's pixels per inch, read once: 96 at 100 %, 120 at 125 %, 144 at 150 %, 192 at 200 %.
int ScreenPixelsPerInch();

// A length of a window description (pixels at 96 per inch) on this screen.
inline int ScaledToScreen(int designPixels) { return ScaledToPixelsPerInch(designPixels, ScreenPixelsPerInch()); }

// The program's pictures are drawn for each density rather than stretched: the resource under
// the bare name is drawn for 96 pixels per inch, `designSize` pixels across, and those drawn
// for denser screens carry their size after it ("GLYPH_ADD_24"). The name of the largest that
// is not above the designed size on this screen; the bare name when there is none.
std::string PictureResourceForScreen(HINSTANCE instance, const char* name, LPCSTR type, int designSize);
