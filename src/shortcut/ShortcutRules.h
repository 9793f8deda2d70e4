#pragma once
// The rules of the shortcut component and of the start-up shortcut, without the shell.

#include <string>
#include <vector>

// A subfolder below a shell folder is kept empty or ending in a backslash: "Tools" becomes
// "Tools\", a lone backslash becomes empty.
std::string NormalizeSubfolder(const std::string& subfolder);

// Every directory on the way to `directory` (which ends in a backslash), from the top down,
// each named with its final backslash: C:\A\B\ gives C:\, C:\A\, C:\A\B\.
std::vector<std::string> DirectoriesOnTheWay(const std::string& directory);

// Whether the Startup folder lies inside the Programs folder, as in the standard layout:
// the Startup folder is not empty and holds the Programs folder's text (case counts).
bool StartupFolderInsidePrograms(const std::string& startup, const std::string& programs);
