#pragma once
// Screenshots for people to look at: the screen (the Wine virtual desktop) as a .bmp file.

#include <windows.h>

#include <string>

// Saves the whole screen, or the part `area` covers, into ArtefactsDirectory() + name
// (a 24-bit .bmp); returns the file's path.
std::string SaveScreenshot(const std::string& name, const RECT* area = nullptr);
// The area of a window on the screen with `margin` pixels around it.
RECT AreaAround(HWND window, int margin = 8);
