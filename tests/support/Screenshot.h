#pragma once
// Screenshots for people to look at: what the screen shows, saved as PNG files in the test's
// artefacts folder.

#include <windows.h>

#include <string>

// Saves the part of the screen inside `area` (screen coordinates) as <name>.png in the
// artefacts folder and returns the file's path.
std::string SaveScreenshot(const std::string& name, const RECT& area);
// The whole screen.
std::string SaveScreenshot(const std::string& name);
// The window's rectangle on the screen, and `margin` pixels round it.
std::string SaveWindowScreenshot(const std::string& name, HWND window, int margin = 0);
