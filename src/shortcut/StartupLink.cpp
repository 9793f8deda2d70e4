// The start-up shortcut policy, applied at every close of the program.

#include "shortcut/StartupLink.h"

#include <windows.h>

#include "base/Exceptions.h"
#include "shortcut/ShortcutRules.h"
#include "ui/FastShellLink/FastShellLink.h"
#include "ui/main/FormMain.h"
#include "win/Application.h"
#include "win/ButtonControls.h"
#include "win/Files.h"
#include "win/Registry.h"

namespace {
const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
}  // namespace

void ApplyStartupLinkPolicy(bool wanted, TFastShellLink& link, const std::string& exeName) {
  TRegistry registry;
  registry.OpenKey(kShellFoldersKey, false);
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

void RemoveLeftoverStartupLinkFiles() {
  try {
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(kShellFoldersKey)) return;
    const std::string startup = registry.ReadString("StartUp");
    if (!startup.empty()) RemoveLeftoverReplacements(startup + "\\" + kStartupLinkName + ".lnk");
  } catch (const Exception&) {
    // A value of another type: nothing was ever written there.
  }
}

void TFormMain::UpdateStartupLink() {
  ApplyStartupLinkPolicy(CheckBoxStart->Checked(), *FastShellLink1, Application.ExeName());
}
