// The start-up shortcut policy, applied at every close of the program.

#include "shortcut/StartupLink.h"

#include <windows.h>

#include "base/Exceptions.h"
#include "shortcut/ShortcutRules.h"
#include "ui/FastShellLink/FastShellLink.h"
#include "win/system/Files.h"
#include "win/system/Registry.h"

namespace {
const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

TFilePath StartupLinkIn(const std::wstring& startup) {
  // The delete and the clean-up look for this name, so it must match what CreateLink builds from
  // its folder, LinkName and .lnk.
  return TFilePath(startup + L"\\" + WideOfAnsi(kStartupLinkName) + L".lnk");
}
}  // namespace

void ApplyStartupLinkPolicy(bool wanted, TFastShellLink& link, const std::wstring& exeName) {
  TRegistry registry;
  registry.OpenKey(kShellFoldersKey, false);
  const std::wstring startup = registry.ReadWideString("StartUp");
  const std::wstring programs = registry.ReadWideString("Programs");
  // An empty or unusual folder ends here, before anything is written or deleted.
  if (!StartupFolderInsidePrograms(startup, programs)) return;
  if (wanted) {
    link.LinkTarget = exeName;
    link.WorkingDirectory = exeName.substr(0, exeName.find_last_of(L'\\') + 1);
    link.LinkName = kStartupLinkName;
    // The folder comes from the link's own CreateIn, not from `startup`.
    link.CreateLink();
  } else {
    // The result is ignored, so a shortcut that is already gone is no error.
    DeleteFileW(StartupLinkIn(startup).c_str());
  }
}

void RemoveLeftoverStartupLinkFiles() {
  try {
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(kShellFoldersKey)) return;
    const std::wstring startup = registry.ReadWideString("StartUp");
    if (!startup.empty()) RemoveLeftoverReplacements(StartupLinkIn(startup));
  } catch (const Exception&) {
    // A value of another type: nothing was ever written there.
  }
}
