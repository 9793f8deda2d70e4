#pragma once
// The paths of the shortcut component, without the shell.

#include <string>
#include <vector>

// A subfolder below a shell folder is kept empty or ending in a backslash: "Tools" becomes
// "Tools\", a lone backslash becomes empty.
std::string NormalizeSubfolder(const std::string& subfolder);

// Every directory on the way to `directory` (which ends in a backslash), from the top down,
// each named with its final backslash: C:\A\B\ gives C:\, C:\A\, C:\A\B\.
std::vector<std::wstring> DirectoriesOnTheWay(const std::wstring& directory);
