#include "win/Registry.h"

#include <gtest/gtest.h>

#include "support/WineTestSupport.h"
#include "win/Exceptions.h"

namespace {
const char kScratch[] = "Software\\KorvexTests\\Registry";

class RegistryTest : public testing::Test {
protected:
  void SetUp() override { DeleteUserKey("Software\\KorvexTests"); }
  void TearDown() override { DeleteUserKey("Software\\KorvexTests"); }
};

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return "(no exception)";
}
}  // namespace

TEST_F(RegistryTest, WritesAndReadsBack) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, true));
  registry.WriteInteger("Number", -5);
  registry.WriteString("Text", "Картинки");
  EXPECT_EQ(registry.ReadInteger("Number"), -5);
  EXPECT_EQ(registry.ReadString("Text"), "Картинки");
}

TEST_F(RegistryTest, MissingIntegerFailsWithItsName) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, true));
  EXPECT_EQ(MessageOf([&] { registry.ReadInteger("Absent"); }), "Failed to get data for 'Absent'");
}
