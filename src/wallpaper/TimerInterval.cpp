/*
 * Sums three number texts into milliseconds in signed int, throwing at the first step that
 * overflows.
 */
#include "wallpaper/TimerInterval.h"

#include <cstdint>

#include "base/Exceptions.h"
#include "base/IntegerText.h"

namespace {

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

std::uint32_t TimerIntervalFromTexts(const std::string& hours, const std::string& minutes, const std::string& seconds) {
  int total = Multiplied(TextToInteger(hours), 3600);
  total = Added(total, Multiplied(TextToInteger(minutes), 60));
  total = Added(total, TextToInteger(seconds));
  // The largest total that passes is 2147483 seconds: 596 hours (2145600) fit, 597 (2149200)
  // throw.
  total = Multiplied(total, 1000);
  // Only the sum is tested, so 1 minute and -30 seconds give 30000.
  if (total < 0) throw ERangeError("Range check error");
  return static_cast<std::uint32_t>(total);
}
