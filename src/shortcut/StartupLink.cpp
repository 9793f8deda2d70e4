// The start-up shortcut policy, applied at every close of the program.

#include "shortcut/StartupLink.h"

#include <windows.h>

#include "ui/FastShellLink/FastShellLink.h"
#include "shortcut/ShortcutRules.h"
#include "ui/main/FormMain.h"
#include "win/Application.h"
#include "win/Registry.h"
#include "win/ButtonControls.h"

const char kStartupLinkName[] = "Solvanta Tapestrel";

void ApplyStartupLinkPolicy(bool wanted, TFastShellLink& link, const std::string& exeName) {
  TRegistry registry;
  registry.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", false);
  const std::string startup = registry.ReadString("StartUp");
  const std::string programs = registry.ReadString("Programs");
  if (!StartupFolderInsidePrograms(startup, programs)) return;
  if (wanted) {
    link.LinkTarget = exeName;
    link.WorkingDirectory = exeName.substr(0, exeName.find_last_of('\\') + 1);
    link.LinkName = kStartupLinkName;
    link.CreateLink();
  } else {
    DeleteFileA((startup + "\\" + kStartupLinkName + ".lnk").c_str());
  }
}

void TFormMain::UpdateStartupLink() {
  ApplyStartupLinkPolicy(CheckBoxStart->Checked(), *FastShellLink1, Application.ExeName());
}
