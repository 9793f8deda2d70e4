#pragma once
// Integers typed as text: the one grammar of the program's number fields and stored numbers.

#include <optional>
#include <string>

// The whole text as a signed 32-bit integer: an optional sign, then one or more decimal digits
// and nothing else. None for anything else, or for a number outside the 32-bit range.
std::optional<int> ParseInteger(const std::string& text);

// The same, failing with EConvertError "'<text>' is not a valid integer value" where
// ParseInteger gives none.
int TextToInteger(const std::string& text);
