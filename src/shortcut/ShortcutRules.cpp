/*
 * Tests folder nesting by text search alone; an empty Programs never matches.
 */
#include "shortcut/ShortcutRules.h"

bool StartupFolderInsidePrograms(const std::string& startup, const std::string& programs) {
  return !startup.empty() && !programs.empty() && startup.find(programs) != std::string::npos;
}
