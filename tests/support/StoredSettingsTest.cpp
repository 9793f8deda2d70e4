// The settings a test stores before the program starts are the program's own.

#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/ProgramPlaces.h"
#include "support/StoredSettings.h"

namespace {
// Without a buffer, a type or a size, the call just tells whether the value exists.
bool Stored(const char* name) {
  return RegGetValueA(HKEY_CURRENT_USER, kKorvexKey, name, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}
}  // namespace

TEST(StoredSettings, ANameOutsideTheProgramsTableOrNotANumberFailsTheTestAndIsNotWritten) {
  DeleteSolvantaKey();
  EXPECT_NONFATAL_FAILURE(StoreSettings({{"Minutes", 5}}), "the program has no number setting \"Minutes\"");
  // This name is in the program's table, but its default is not a number, so it is refused by the
  // second half of the check.
  EXPECT_NONFATAL_FAILURE(StoreSettings({{"WallNumber", 5}}), "the program has no number setting \"WallNumber\"");
  EXPECT_FALSE(Stored("Minutes"));
  EXPECT_FALSE(Stored("WallNumber"));
  // A valid number name is the counter-check: it shows that Stored can find a value that was
  // written.
  StoreSettings({{"Minute", 5}});
  EXPECT_TRUE(Stored("Minute"));
}
