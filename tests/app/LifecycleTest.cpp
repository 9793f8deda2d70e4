#include <gtest/gtest.h>

#include "support/WineTestSupport.h"
#include "win/Registry.h"

TEST(Lifecycle, Placeholder) { SUCCEED(); }
