#pragma once
// The real program's tray menu worked as a user works it: a right click on its icon (the only
// one in the tray), then keys.

#include <windows.h>

#include <vector>

class KorvexProcess;

// The shown top-level window of a process with a class name, or none.
HWND ShownWindowOf(DWORD process, const char* className);

// Opens the tray menu with a right click on the icon and presses `keys` as a user presses
// them (Down from the top, Up from the bottom), then `last`: Enter chooses, Esc closes.
bool ChooseFromTrayMenu(const KorvexProcess& korvex, const std::vector<WORD>& keys, WORD last = VK_RETURN);

// Opens the tray menu with a right click on the icon and closes it with Esc.
bool OpenAndDismissTrayMenu(const KorvexProcess& korvex);

// The keys that reach each item of the menu.
inline const std::vector<WORD> kTrayMenuAbout = {VK_DOWN};                   // the first item
inline const std::vector<WORD> kTrayMenuExit = {VK_DOWN, VK_DOWN, VK_DOWN};  // about, help, "Выход"
inline const std::vector<WORD> kTrayMenuStartStop = {VK_UP, VK_UP};          // the one above setup
inline const std::vector<WORD> kTrayMenuSetup = {VK_UP};                     // the last item
