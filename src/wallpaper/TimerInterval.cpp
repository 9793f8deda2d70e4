#include "wallpaper/TimerInterval.h"

#include <cstdint>

#include "base/Exceptions.h"

namespace {

[[noreturn]] void NotAnInteger(const std::string& text) {
  throw EConvertError(Format("'%s' is not a valid integer value", text.c_str()));
}

int Multiplied(int a, int b) {
  int result;
  if (__builtin_mul_overflow(a, b, &result)) throw EIntOverflow("Integer overflow");
  return result;
}

int Added(int a, int b) {
  int result;
  if (__builtin_add_overflow(a, b, &result)) throw EIntOverflow("Integer overflow");
  return result;
}

}  // namespace

int TextToInteger(const std::string& text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) NotAnInteger(text);
  // Gathered as a negative number, whose range holds the most negative value as well.
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') NotAnInteger(text);
    value = value * 10 - (c - '0');
    if (value < INT32_MIN) NotAnInteger(text);
  }
  if (!negative) {
    if (value < -INT32_MAX) NotAnInteger(text);
    value = -value;
  }
  return static_cast<int>(value);
}

std::uint32_t TimerIntervalFromTexts(const std::string& hours, const std::string& minutes,
                                     const std::string& seconds) {
  int total = Multiplied(TextToInteger(hours), 3600);
  total = Added(total, Multiplied(TextToInteger(minutes), 60));
  total = Added(total, TextToInteger(seconds));
  total = Multiplied(total, 1000);
  if (total < 0) throw ERangeError("Range check error");
  return static_cast<std::uint32_t>(total);
}
