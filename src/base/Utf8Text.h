#pragma once
// The rules of UTF-8 and UTF-16 text without Windows: whether bytes are well-formed UTF-8, and
// text between UTF-8 and UTF-16 code units. (Text between the ANSI code page, UTF-8 and the
// system's wide characters is in win/system/WideText.h.)

#include <string>
#include <string_view>

extern const char kUtf8Mark[];  // EF BB BF

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsWellFormedUtf8(std::string_view bytes);
// Whether the bytes hold at least one byte outside ASCII.
bool HasNonAsciiByte(std::string_view bytes);

// UTF-16 code units as UTF-8; a surrogate without its pair becomes U+FFFD.
std::string Utf8OfUtf16(std::u16string_view units);
// Well-formed UTF-8 as UTF-16 code units; a byte that starts no sequence becomes U+FFFD.
std::u16string Utf16OfUtf8(std::string_view bytes);
