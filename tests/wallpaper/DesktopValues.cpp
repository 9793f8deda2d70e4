/*
 * Reads and writes the desktop's text values straight in the current user's registry key, and asks
 * Windows separately which wallpaper it holds.
 */
#include "DesktopValues.h"

#include <windows.h>

std::string DesktopValue(const char* name) {
  char value[1024] = {};
  DWORD size = sizeof(value);
  // A value that isn't a string or doesn't fit also reads as absent.
  if (RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return "(absent)";
  return value;
}

void SetDesktopValue(const char* name, const std::string& value) {
  RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

std::string SystemWallpaper() {
  char name[MAX_PATH + 1] = {};
  SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof(name), name, 0);
  return name;
}
