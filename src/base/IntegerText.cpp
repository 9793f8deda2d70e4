/*
 * Reads decimal text digit by digit; TextToInteger only turns ParseInteger's empty result into an
 * exception.
 */
#include "base/IntegerText.h"

#include <cstdint>

#include "base/Exceptions.h"

std::optional<int> ParseInteger(const std::string& text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) return std::nullopt;
  // Gathered as a negative number, whose range holds the most negative value as well.
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 - (c - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
    if (value < INT32_MIN) return std::nullopt;
  }
  if (!negative) {
    // "2147483648" passes the loop as -2147483648, but has no positive 32-bit counterpart.
    if (value < -INT32_MAX) return std::nullopt;
    value = -value;
  }
  return static_cast<int>(value);
}

int TextToInteger(const std::string& text) {
  const std::optional<int> value = ParseInteger(text);
  if (!value) throw EConvertError(Format("'%s' is not a valid integer value", text.c_str()));
  return *value;
}
