#pragma once
// The change interval from the texts of the hour, minute and second fields.

#include <cstdint>
#include <string>

// (h * 3600 + m * 60 + s) * 1000 milliseconds, each text converted by TextToInteger in turn.
// Every step is checked: a signed 32-bit overflow fails with EIntOverflow "Integer overflow",
// a negative result with ERangeError "Range check error".
std::uint32_t TimerIntervalFromTexts(const std::string& hours, const std::string& minutes, const std::string& seconds);
