#include "wallpaper/TimerInterval.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"

namespace {

struct IntervalCase {
  const char* Hours;
  const char* Minutes;
  const char* Seconds;
  long long Milliseconds;  // -1 when it must fail
  const char* Message;     // the failure's message
};

// What the interval makes of the texts, or the message it fails with.
std::string Outcome(const IntervalCase& c) {
  try {
    return std::to_string(TimerIntervalFromTexts(c.Hours, c.Minutes, c.Seconds));
  } catch (const EConvertError& e) {
    return "EConvertError: " + e.Message();
  } catch (const EIntOverflow& e) {
    return "EIntOverflow: " + e.Message();
  } catch (const ERangeError& e) {
    return "ERangeError: " + e.Message();
  }
}

const IntervalCase kIntervals[] = {
    {"0", "30", "0", 1800000, nullptr},
    {"23", "59", "59", 86399000, nullptr},
    {"0", "0", "0", 0, nullptr},
    {"596", "0", "0", 2145600000, nullptr},
    {"+1", "0", "0", 3600000, nullptr},
    {"0", "90", "-30", 5370000, nullptr},
    // The largest whole number of seconds whose milliseconds still fit, and one second more.
    {"596", "31", "23", 2147483000, nullptr},
    {"596", "31", "24", -1, "EIntOverflow: Integer overflow"},
    {"597", "0", "0", -1, "EIntOverflow: Integer overflow"},
    {"-1", "0", "0", -1, "ERangeError: Range check error"},
    {"0", "0", "-1", -1, "ERangeError: Range check error"},
    {"", "30", "0", -1, "EConvertError: '' is not a valid integer value"},
    {"0", "3O", "0", -1, "EConvertError: '3O' is not a valid integer value"},
    // Each step runs before the next text is read: the hours overflow before the empty
    // minutes are looked at.
    {"99999999", "", "0", -1, "EIntOverflow: Integer overflow"},
    {"1", "", "x", -1, "EConvertError: '' is not a valid integer value"},
    {"596500", "2000", "0", -1, "EIntOverflow: Integer overflow"},
    {"-2147483648", "0", "0", -1, "EIntOverflow: Integer overflow"},
};

}  // namespace

TEST(TimerInterval, FromTheThreeTexts) {
  for (const IntervalCase& c : kIntervals) {
    const std::string expected = c.Milliseconds >= 0 ? std::to_string(c.Milliseconds) : c.Message;
    EXPECT_EQ(Outcome(c), expected) << c.Hours << " h " << c.Minutes << " min " << c.Seconds << " s";
  }
}
