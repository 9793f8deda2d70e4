#pragma once
// The comparison of picture paths: without regard to case, in the user's default locale.
// The look-up of the picture list and the reader of the list file both use it.

#include <string>

bool SamePicturePath(const std::string& a, const std::string& b);
