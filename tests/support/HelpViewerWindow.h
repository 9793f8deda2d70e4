#pragma once
// The HTML Help viewer's window as a user sees it: its frame (class "HH Parent") among the
// top-level windows of a process, and the topic its contents tree has selected, which the
// viewer keeps on the page it shows. The tree may lie in another process: it is read through
// memory of that process.

#include <windows.h>

#include <string>
#include <vector>

HWND HelpViewerOf(DWORD process);
// The text of the contents tree's selected item, "" when none is selected or there is no tree.
std::string SelectedContentsTopic(HWND viewer);
// The texts of the contents tree's items from the top, for messages.
std::vector<std::string> ContentsTopics(HWND viewer);
// The compiled help file of the build, as the program finds it beside itself.
std::string BuiltHelpFile();
