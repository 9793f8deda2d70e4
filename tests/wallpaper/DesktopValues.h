#pragma once
// The desktop's wallpaper settings as the tests read and set them, bypassing the program.

#include <string>

inline constexpr char kDesktopKey[] = "Control Panel\\Desktop";

// A value of the desktop's settings key, "(absent)" when missing.
std::string DesktopValue(const char* name);
void SetDesktopValue(const char* name, const std::string& value);
// The wallpaper the running system was last given.
std::string SystemWallpaper();
