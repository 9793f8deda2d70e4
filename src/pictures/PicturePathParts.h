#pragma once
// The parts of a picture's path that a row shows, the file name and the directory, and the
// full path joined from them again. They work on the path's wide characters as the system's
// wide calls take them, and look only for "\" and ":".

#include <string>

// The text after the last "\" or ":" of a path.
std::wstring FileNameOfPath(const std::wstring& path);
// The text up to the last "\" or ":"; its final "\" is dropped unless a ":" or "\" comes
// before it, so C:\sea.jpg gives C:\ and \\server\share\sea.jpg gives \\server\share.
std::wstring DirectoryOfPath(const std::wstring& path);
// Directory and file name joined by one "\" (none added after a directory ending in "\").
std::wstring FullPathOfRow(const std::wstring& directory, const std::wstring& fileName);
