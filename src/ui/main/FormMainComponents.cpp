// The non-visual components of the window: timer, tray icon, picture open dialog, shortcut.

#include "ui/main/FormMain.h"

#include "shortcut/FastShellLink.h"

void TFormMain::CreateNonVisualComponents() {
  FastShellLink1 = &TComponent::Create<TFastShellLink>(*this);
  FastShellLink1->SetName("FastShellLink1");
  FastShellLink1->CreateIn().ShellFolder = sfStartup;
  FastShellLink1->CreateIn().CreatePath = true;
  FastShellLink1->LinkName = "My New ShellLink";
  FastShellLink1->RunAs = raNormal;
}
