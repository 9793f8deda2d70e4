#pragma once
// The HTML Help viewer as a user and the system see it: its frame (class "HH Parent") among
// the top-level windows of a process, the topics of its contents tree (the tree may lie in
// another process: it is read through memory of that process), and the pages it opened, as
// Wine's web browser control reports them on its debug channel "ieframe" (without an HTML
// engine the page itself stays blank).

#include <windows.h>

#include <string>
#include <vector>

HWND HelpViewerOf(DWORD process);
// The texts of the contents tree's items from the top.
std::vector<std::string> ContentsTopics(HWND viewer);
// The pages of compiled help files that a program started with that channel on opened so
// far, in order, each by its name in its file ("/settings.htm").
std::vector<std::string> HelpPagesOpened();
// The compiled help file of the build, as the program finds it beside itself.
std::string BuiltHelpFile();
