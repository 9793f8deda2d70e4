#include "win/ShowMessage.h"

#include <windows.h>

#include "win/Application.h"
#include "win/DisabledTaskWindowsScope.h"
#include "win/FocusReturnScope.h"

void ShowMessage(const std::string& Msg) {
  TFocusReturnScope focusReturn;  // outlives the disabler: it acts once the windows are enabled
  TDisabledTaskWindowsScope disabler(TDisabledTaskWindowsScope::DialogOwnedBy(Application.Handle()));
  MessageBoxA(Application.Handle(), Msg.c_str(), Application.Title().c_str(), MB_OK);
}
