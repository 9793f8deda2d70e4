#pragma once
// The comparison of picture paths: without regard to case, in the user's default locale.
// The look-up of the picture list and the reader of the list file both use it.

#include <string>

bool SamePicturePath(const std::string& a, const std::string& b);
// The path's sort key in the user's default locale, case ignored: two paths have equal keys
// exactly when SamePicturePath calls them equal, so a set of keys finds twins in one look-up.
std::string PicturePathKey(const std::string& path);
// The same key for a path in wide characters; a path in the code page gets the key of its wide
// form, so both kinds of path compare by one rule.
std::string PicturePathKey(const std::wstring& path);
