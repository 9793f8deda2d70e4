#pragma once
// The rules of the start-up shortcut, without the shell.

#include <string>

// Whether the Startup folder lies inside the Programs folder, as in the standard layout:
// the Startup folder is not empty and holds the Programs folder's text (case counts).
bool StartupFolderInsidePrograms(const std::wstring& startup, const std::wstring& programs);
