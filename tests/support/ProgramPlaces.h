#pragma once
// Where the program keeps what it stores, as the tests expect to find it: its vendor key and its
// settings key under HKEY_CURRENT_USER, the work bitmap in the Windows directory, and the list
// file beside the program.

#include <windows.h>

#include <string>

#include "support/WineTestSupport.h"

inline constexpr char kSolvantaKey[] = "Software\\Solvanta";
inline constexpr char kKorvexKey[] = "Software\\Solvanta\\Korvex";
inline constexpr char kWorkBitmapName[] = "Solvanta Wallpaper.bmp";
// The folder the setup program installs into; the tests that run the whole program put it there.
inline constexpr char kProgramDir[] = "C:\\Program Files\\Solvanta\\";
inline constexpr char kListFileName[] = "korvex.ini";

// Removes the vendor key with everything below it, so that the next start is a first start.
inline void DeleteSolvantaKey() { DeleteUserKey(kSolvantaKey); }

// The work bitmap's full path: the Windows directory, one backslash, its name.
inline std::string WorkBitmapPath() {
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  return std::string(windows) + "\\" + kWorkBitmapName;
}

// The list file of the program in `folder` (which ends in a backslash): the installed one's
// unless another is named.
inline std::string ListFile(const std::string& folder = kProgramDir) { return folder + kListFileName; }
