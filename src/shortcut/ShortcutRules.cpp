/*
 * A plain substring test; empty text is refused first because find matches it everywhere.
 */
#include "shortcut/ShortcutRules.h"

bool StartupFolderInsidePrograms(const std::wstring& startup, const std::wstring& programs) {
  return !startup.empty() && !programs.empty() && startup.find(programs) != std::wstring::npos;
}
