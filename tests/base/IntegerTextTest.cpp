// The one integer grammar: an optional sign and decimal digits that fit 32 bits.

#include "base/IntegerText.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"

// Both entry points must agree on every text here; they differ in how they refuse, TextToInteger
// by throwing EConvertError and ParseInteger by returning nullopt.
TEST(TextToInteger, TakesAnOptionalSignAndDigitsOnly) {
  const struct {
    const char* Text;
    int Value;
  } valid[] = {
      {"0", 0},
      {"7", 7},
      {"-7", -7},
      {"+7", 7},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& c : valid) {
    EXPECT_EQ(TextToInteger(c.Text), c.Value) << c.Text;
    EXPECT_EQ(ParseInteger(c.Text), c.Value) << c.Text;
  }

  // The numbers one past either 32-bit limit must fail rather than wrap, as must one too long even
  // for 64 bits.
  const char* invalid[] = {"",    "-",   "+",   " 1",  "1 ",         "1.0",         "0x10",
                           "$10", "1e3", "--1", "+-1", "2147483648", "-2147483649", "99999999999999999999"};
  for (const char* text : invalid) {
    EXPECT_EQ(ParseInteger(text), std::nullopt) << text;
    try {
      TextToInteger(text);
      // Reached only if the call above returned, so a text wrongly accepted cannot pass unnoticed.
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}
