#pragma once
// The start-up shortcut: "Solvanta Tapestrel.lnk" in the user's Startup folder exists exactly
// when the user asked to start with Windows.

#include <string>

// kStartupLinkName
#include "ProgramNames.h"

class TFastShellLink;

// Writes the shortcut to `exeName` when `wanted`, deletes it otherwise; does nothing unless the
// registry's Startup folder lies inside its Programs folder.
void ApplyStartupLinkPolicy(bool wanted, TFastShellLink& link, const std::wstring& exeName);

// Removes the new files that a close killed while it wrote the shortcut left in the Startup
// folder. Never raises: a Startup folder it cannot read has nothing of ours to remove.
void RemoveLeftoverStartupLinkFiles();
