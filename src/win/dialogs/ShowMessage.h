#pragma once
// A plain message box with the application's title and an OK button.

#include <string>

// Shows `Msg` and returns when the user has closed the box. The program's other windows are
// disabled meanwhile.
void ShowMessage(const std::string& Msg);
