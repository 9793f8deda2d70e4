#pragma once
// The system's own text for an error code, as FormatMessage gives it, without its line end.

#include <windows.h>

#include <string>

// Empty when the system has no text for the code.
std::string SystemMessageText(DWORD code);
