#include "win/dialogs/ShowMessage.h"

#include <windows.h>

#include "win/window/Application.h"
#include "win/window/DisabledTaskWindowsScope.h"
#include "win/window/FocusReturnScope.h"

void ShowMessage(const std::string& Msg) {
  TFocusReturnScope focusReturn;  // outlives the disabler: it acts once the windows are enabled
  TDisabledTaskWindowsScope disabler(TDisabledTaskWindowsScope::DialogOwnedBy(Application.Handle()));
  MessageBoxA(Application.Handle(), Msg.c_str(), Application.Title().c_str(), MB_OK);
}
