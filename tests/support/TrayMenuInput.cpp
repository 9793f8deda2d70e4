/*
 * Works the tray menu with real mouse and key input and follows it by the menu's window, class
 * #32768, in the program's process.
 */
#include "support/TrayMenuInput.h"

#include "support/KorvexProcess.h"
#include "support/MouseInput.h"
#include "support/UserInput.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"

HWND ShownWindowOf(DWORD process, const char* className) {
  return FirstTopLevelWindow([&](HWND window) {
    return ProcessOfWindow(window) == process && IsWindowOfClass(window, className) && IsWindowVisible(window);
  });
}

bool ChooseFromTrayMenu(const KorvexProcess& korvex, const std::vector<WORD>& keys, WORD last) {
  MouseClickAt(FirstTrayIconCentre(), MouseButton::Right);
  // The keys must wait for the menu, or they would go to whatever window has the focus.
  if (!PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "#32768") != nullptr; })) return false;
  for (WORD key : keys) PressKey(key);
  PressKey(last);
  return PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "#32768") == nullptr; });
}
