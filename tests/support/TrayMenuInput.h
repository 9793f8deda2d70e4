#pragma once
// The real program's tray icon worked as a user works it: a right click opens its menu, the
// keys choose an item.

#include <windows.h>

#include <vector>

class KorvexProcess;

// The shown top-level window of a process with a class name, or none.
HWND ShownWindowOf(DWORD process, const char* className);

// Opens the tray menu with a right click on the icon and presses `keys` as a user presses
// them (Down from the top, Up from the bottom), then `last`: Enter chooses, Esc closes.
bool ChooseFromTrayMenu(const KorvexProcess& korvex, const std::vector<WORD>& keys, WORD last = VK_RETURN);

// The keys that reach each item of the menu.
inline const std::vector<WORD> kTrayAbout = {VK_DOWN};                   // the first item
inline const std::vector<WORD> kTrayExit = {VK_DOWN, VK_DOWN, VK_DOWN};  // about, help, exit
inline const std::vector<WORD> kTrayStartStop = {VK_UP, VK_UP};          // the one above setup
inline const std::vector<WORD> kTraySetup = {VK_UP};                     // the last item
