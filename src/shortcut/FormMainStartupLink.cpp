// The settings window's start-up shortcut: the policy applied to the box the user ticks.

#include "shortcut/StartupLink.h"
#include "ui/FastShellLink/FastShellLink.h"
#include "ui/main/FormMain.h"
#include "win/controls/ButtonControls.h"
#include "win/window/Application.h"

void TFormMain::UpdateStartupLink() {
  ApplyStartupLinkPolicy(CheckBoxStart->Checked(), *FastShellLink1, Application.ExeName());
}
