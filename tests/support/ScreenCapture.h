#pragma once
// What the screen shows, as the user sees it: saved as a PNG file for people to look at, or
// read as pixels for a test to check.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win/system/Handles.h"

// A 32-bit DIB section of `width` x `height`, rows top first, its pixels at `bits` (as 0x00RRGGBB
// once the fourth bytes are masked off). `dc` gives the colours of a palette device; none is the
// screen.
UniqueHBitmap NewTopDownDib32(int width, int height, void** bits, HDC dc = nullptr);
// The pixels of a screen area, row by row from the top, as 0x00RRGGBB.
std::vector<std::uint32_t> ScreenPixels(const RECT& area);
// The pixels of a window's client area as the window has painted them. Under Wine the screen
// shows a window's paint a moment after the window has made it.
std::vector<std::uint32_t> PaintedPixels(HWND window);
// Whether the window and every window in it have painted all they were asked to, and the
// screen shows its client area as painted (true once the screen has caught up, and while
// nothing covers the window).
bool ScreenShowsPaint(HWND window);
// Saves the whole screen, or `area` of it, as a PNG file.
void SaveScreenPng(const std::string& path, const RECT* area = nullptr);
