#pragma once
// Text between the ANSI code page, UTF-8 and the wide characters of the system's W calls. (The
// rules of UTF-8 that need no Windows are in base/Utf8Text.h.)

#include <string>

std::wstring WideOfAnsi(const std::string& text);
// What does not fit the code page becomes "?", never a look-alike letter: "café" gives
// "caf?", which names no other file.
std::string AnsiOfWide(const std::wstring& text);
// Whether the text comes back whole from the code page.
bool FitsAnsi(const std::wstring& text);

std::wstring WideOfUtf8(const std::string& text);
std::string Utf8OfWide(const std::wstring& text);
