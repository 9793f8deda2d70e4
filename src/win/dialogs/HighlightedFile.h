#pragma once
// What an open dialog shows highlighted, asked of its folder view.

#include <windows.h>

#include <string>

// The file that the folder view of the open dialog shows highlighted; without a folder view
// to ask, the one file that the name field holds; "" for none. By its real name, in wide
// characters.
std::wstring HighlightedFile(HWND dialog);
