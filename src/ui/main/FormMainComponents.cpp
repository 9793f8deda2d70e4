// The non-visual components of the window: timer, tray icon, picture open dialog, shortcut.

#include "ui/main/FormMain.h"
#include "shortcut/FastShellLink.h"
#include "win/Timer.h"

void TFormMain::CreateNonVisualComponents() {
  // Stopped at one second until the settings and the start sequence set it up.
  ChangeTimer = &TComponent::Create<TTimer>(*this);
  ChangeTimer->SetName("ChangeTimer");
  ChangeTimer->SetEnabled(false);
  ChangeTimer->SetInterval(1000);
  ChangeTimer->OnTimer = [this](TObject* Sender) { ChangeTimerTimer(Sender); };

  FastShellLink1 = &TComponent::Create<TFastShellLink>(*this);
  FastShellLink1->SetName("FastShellLink1");
  FastShellLink1->CreateIn().ShellFolder = sfStartup;
  FastShellLink1->CreateIn().CreatePath = true;
  FastShellLink1->LinkName = "My New ShellLink";
  FastShellLink1->RunAs = raNormal;
}
