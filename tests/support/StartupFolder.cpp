/*
 * Sets up and reads back the Startup folder through the current user's shell folders key. The
 * narrow form goes through the wide one, so both write the same values.
 */
#include "support/StartupFolder.h"

#include <windows.h>
#include <shlobj.h>

#include "win/system/Registry.h"
#include "win/system/WideText.h"

namespace {
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
}

std::string MakeStartupFolderIn(const std::string& programs) {
  return AnsiOfWide(MakeStartupFolderIn(WideOfAnsi(programs)));
}

std::wstring MakeStartupFolderIn(const std::wstring& programs) {
  const std::wstring startup = programs + L"\\StartUp";
  // Makes missing parent folders too, so `programs` need not exist before.
  SHCreateDirectoryExW(nullptr, startup.c_str(), nullptr);
  TRegistry registry;
  registry.OpenKey(kShellFolders, true);
  registry.WriteWideString("StartUp", startup);
  registry.WriteWideString("Programs", programs);
  return startup;
}

std::string StartupShortcut() {
  char folder[MAX_PATH] = {};
  DWORD size = sizeof(folder);
  // Reads the key afresh at each call, so a folder named since the last call is followed.
  RegGetValueA(HKEY_CURRENT_USER, kShellFolders, "StartUp", RRF_RT_REG_SZ, nullptr, folder, &size);
  return std::string(folder) + "\\Solvanta Tapestrel.lnk";
}
