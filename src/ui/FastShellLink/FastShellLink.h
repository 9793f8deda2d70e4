#pragma once
// TFastShellLink writes a shortcut (.lnk) into one of the current user's shell folders,
// optionally below a subfolder of it, creating the folders on the way, through the shell's
// link object. COM is initialised for the thread (by the application object) before the link object is made.

#include <memory>
#include <string>

#include "base/Component.h"

enum class TFastShellFolder { sfDesktop, sfStartMenu, sfProgramsMenu, sfStartup, sfMyDocuments };
using enum TFastShellFolder;

enum class TRunAs { raNormal, raMinimized, raMaximized };
using enum TRunAs;

// Where the shortcut goes.
class TCreateIn {
public:
  bool CreatePath = false;
  TFastShellFolder ShellFolder = sfDesktop;
  const std::string& Subfolder() const { return FSubfolder; }
  // Kept empty or ending in a backslash.
  void SetSubfolder(const std::string& subfolder);

private:
  std::string FSubfolder;
};

class TFastShellLink : public TComponent {
public:
  explicit TFastShellLink(TComponent* AOwner);

  TCreateIn& CreateIn() { return *FCreateIn; }
  std::string LinkName = "My New ShellLink";
  // The program the shortcut starts and its start-in folder, by their real names in any script.
  std::wstring LinkTarget;
  std::string ParamString;
  std::wstring WorkingDirectory;
  TRunAs RunAs = raNormal;  // kept with the component; the shortcut keeps the shell's default

  // Writes the shortcut, beside the old one which it replaces whole. Raises when the shell link
  // object cannot be created ("OLE error %.8x" or the system's text) or lacks an interface
  // ("Interface not supported"); every other failure is silent: a shortcut that cannot be
  // saved is simply not there afterwards (or the old one is, as it was).
  void CreateLink();

  // The folder the registry names for a shell folder, by its real name in any script; "" when
  // it names none.
  static std::wstring ShellFolderPath(TFastShellFolder folder);

private:
  std::unique_ptr<TCreateIn> FCreateIn;
};
