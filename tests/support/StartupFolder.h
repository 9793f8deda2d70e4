#pragma once
// The user's Startup folder, where the program keeps the shortcut that starts it with Windows:
// the folder the shell folders key names.

#include <string>

// Makes the folder `programs`\StartUp and names it and `programs` in the shell folders key, as
// the shell does for a user; gives the Startup folder (without a backslash at its end).
std::string MakeStartupFolderIn(const std::string& programs);
// The same for a Programs folder named in any script, the key's values in wide characters.
std::wstring MakeStartupFolderIn(const std::wstring& programs);

// The program's start-up shortcut in the Startup folder the shell folders key names now.
std::string StartupShortcut();
