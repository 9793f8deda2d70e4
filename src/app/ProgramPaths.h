#pragma once
// Directory rules of the start sequence.

#include <string>

// The directory text with a backslash appended unless it already ends in one
// (C:\WINDOWS gives C:\WINDOWS\, the drive root C:\ stays C:\).
std::string WithTrailingBackslash(const std::string& directory);

// The directory part of a full file path in wide characters, up to and including its last
// backslash.
std::wstring DirectoryOfFile(const std::wstring& path);
