#pragma once
// The comparison of picture paths as the file system compares names: character by character,
// a letter's case alone ignored (its own upper-case table, the same in every locale), with no
// rule of any language, so "straße" and "strasse", "æ" and "ae", a precomposed "é" and "e" with
// a combining accent, a full-width "Ａ" and "A" name different files and are different rows.
// The look-up of the picture list, the add command and the reader of the list file all use it.

#include <string>

bool SamePicturePath(const std::wstring& a, const std::wstring& b);
// The path with each character upper-cased by the same table, as bytes: two paths have equal
// keys exactly when SamePicturePath calls them equal, so a set of keys finds twins in one
// look-up.
std::string PicturePathKey(const std::wstring& path);
