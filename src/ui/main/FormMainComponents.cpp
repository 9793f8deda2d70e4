// The non-visual components of the window: timer, tray icon, picture open dialog, shortcut.

#include "ui/main/FormMain.h"
#include "win/Timer.h"

void TFormMain::CreateNonVisualComponents() {
  // Stopped at one second until the settings and the start sequence set it up.
  ChangeTimer = &TComponent::Create<TTimer>(*this);
  ChangeTimer->SetName("ChangeTimer");
  ChangeTimer->SetEnabled(false);
  ChangeTimer->SetInterval(1000);
  ChangeTimer->OnTimer = [this](TObject* Sender) { ChangeTimerTimer(Sender); };
}
