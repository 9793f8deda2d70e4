// The registry accessor against Wine's real registry, in a throwaway key of the test prefix.

#include "win/system/Registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/WineTestSupport.h"
#include "win/system/WideText.h"

namespace {

// Each key the tests create lies under this one, which is what lets a single deletion clean up; a
// new test must stay beneath it too.
const char kRoot[] = "Software\\KorvexTests";
// Written without a leading backslash, the form in which CurrentPath reports a path.
const char kScratch[] = "Software\\KorvexTests\\Registry";

class RegistryTest : public testing::Test {
protected:
  // Deleting beforehand as well gives a clean start even after a run that was cut short before its
  // TearDown.
  void SetUp() override { DeleteUserKey(kRoot); }
  void TearDown() override { DeleteUserKey(kRoot); }

  // Writes a raw value into the scratch key, bypassing the accessor.
  static void PutRaw(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key;
    // The call creates the key or opens an existing one, so a test can store values before any
    // accessor has touched the key.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kScratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is passed on as given, which lets tests store values of unusual length, such as a
    // string of zero bytes.
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Any failure to open counts as absence, and the handle is closed at once so that the check
  // leaves nothing open.
  static bool RawKeyExists(const char* path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

}  // namespace

TEST_F(RegistryTest, RelativePathsStartFromTheOpenKeyAbsoluteOnesFromTheRoot) {
  TRegistry registry;
  // No key is open yet, so this relative path starts from the root key, HKEY_CURRENT_USER.
  ASSERT_TRUE(registry.OpenKey(kScratch, true));
  EXPECT_EQ(registry.CurrentPath(), kScratch);

  ASSERT_TRUE(registry.OpenKey("Child", true));
  EXPECT_EQ(registry.CurrentPath(), std::string(kScratch) + "\\Child");
  EXPECT_TRUE(RawKeyExists("Software\\KorvexTests\\Registry\\Child"));

  // The leading backslash discards the current path and starts again from the root key;
  // CurrentPath then reports the path without it.
  ASSERT_TRUE(registry.OpenKey("\\Software\\KorvexTests\\Other", true));
  EXPECT_EQ(registry.CurrentPath(), "Software\\KorvexTests\\Other");
  EXPECT_TRUE(RawKeyExists("Software\\KorvexTests\\Other"));
  // This key would exist if the absolute path had been appended to the open Child key.
  EXPECT_FALSE(RawKeyExists("Software\\KorvexTests\\Registry\\Child\\Software"));
}

TEST_F(RegistryTest, OpeningAMissingKeyWithoutCreationFailsAndKeepsTheCurrentKey) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, true));
  // Reading the marker back later proves that the handle is still open on the same key, which the
  // path text alone would not show.
  registry.WriteInteger("Marker", 7);

  EXPECT_FALSE(registry.OpenKey("\\Software\\KorvexTests\\Missing", false));
  EXPECT_FALSE(RawKeyExists("Software\\KorvexTests\\Missing"));
  EXPECT_EQ(registry.CurrentPath(), kScratch);
  EXPECT_EQ(registry.ReadInteger("Marker"), 7);
}

TEST_F(RegistryTest, KeyExistsLeavesTheCurrentKeyAlone) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, true));
  ASSERT_TRUE(registry.OpenKey("Child", true));

  // A second accessor with nothing open resolves paths from the root, with or without a leading
  // backslash.
  TRegistry probe;
  EXPECT_TRUE(probe.KeyExists(kScratch));
  EXPECT_TRUE(probe.KeyExists("\\Software\\KorvexTests\\Registry\\Child"));
  EXPECT_FALSE(probe.KeyExists("Software\\KorvexTests\\Nowhere"));
  EXPECT_EQ(probe.CurrentKey(), nullptr);

  ASSERT_TRUE(probe.OpenKey(kScratch, false));
  // Now that a key is open, the bare name is looked up beneath it, and the lookup must not move
  // the accessor into Child.
  EXPECT_TRUE(probe.KeyExists("Child"));
  EXPECT_EQ(probe.CurrentPath(), kScratch);
}

TEST_F(RegistryTest, CreateKeyMakesMissingParentsAndClosesItAgain) {
  TRegistry registry;
  registry.CreateKey("Software\\KorvexTests\\A\\B\\C");
  EXPECT_TRUE(RawKeyExists("Software\\KorvexTests\\A\\B\\C"));
  // Unlike OpenKey, CreateKey does not make the new key the current one.
  EXPECT_EQ(registry.CurrentKey(), nullptr);
}

TEST_F(RegistryTest, CreateKeyFailureNamesThePath) {
  // A key name is limited to 255 characters; the registry refuses a longer one.
  const std::string tooLong = std::string(kRoot) + "\\" + std::string(300, 'k');
  TRegistry registry;
  EXPECT_EQ(MessageOf<ERegistryException>([&] { registry.CreateKey(tooLong); }), "Failed to create key " + tooLong);
}

TEST_F(RegistryTest, ChangingTheRootClosesTheCurrentKey) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, true));
  // The open handle and its path belong to the old root, so both are dropped. Nothing is written
  // under the new root.
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(registry.CurrentKey(), nullptr);
  EXPECT_EQ(registry.CurrentPath(), "");
}

TEST_F(RegistryTest, IntegersAndStringsRoundTripWithTheirTypes) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, true));
  // A negative number checks the sign: -5 is held in the unsigned DWORD as 0xFFFFFFFB and must
  // come back as -5.
  registry.WriteInteger("Number", -5);
  registry.WriteString("Text", "C:\\Картинки\\море.jpg");
  EXPECT_EQ(registry.ReadInteger("Number"), -5);
  EXPECT_EQ(registry.ReadString("Text"), "C:\\Картинки\\море.jpg");

  DWORD type = 0, size = 0;
  // With a null data pointer the query reports only the type and the size.
  ASSERT_EQ(RegQueryValueExA(registry.CurrentKey(), "Number", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(size, 4u);
  ASSERT_EQ(RegQueryValueExA(registry.CurrentKey(), "Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // The A function reports the size in code page bytes, so it equals the byte length of the
  // literal plus one for the final zero.
  EXPECT_EQ(size, std::string("C:\\Картинки\\море.jpg").size() + 1);
}

TEST_F(RegistryTest, ReadIntegerFailures) {
  // The array is 8 bytes as a whole for "Long", while "Binary4" stores just its first 4 bytes.
  const DWORD eight[2] = {1, 2};
  const char shortText[] = "ab";
  const char longText[] = "abcdefgh";
  PutRaw("Long", REG_BINARY, eight, sizeof(eight));
  PutRaw("ShortString", REG_SZ, shortText, sizeof(shortText));
  PutRaw("LongString", REG_SZ, longText, sizeof(longText));
  PutRaw("Binary4", REG_BINARY, eight, 4);

  struct Case {
    const char* name;
    const char* message;
  };
  // Size decides before type. Data over 4 bytes, such as "Long" with 8 or "LongString" with 9,
  // fails as unreadable; data that fits but is no DWORD, such as "ShortString" with 3 bytes or
  // "Binary4" with 4, fails on its type.
  const std::vector<Case> cases = {
      {"Missing", "Failed to get data for 'Missing'"},       {"Long", "Failed to get data for 'Long'"},
      {"LongString", "Failed to get data for 'LongString'"}, {"ShortString", "Invalid data type for 'ShortString'"},
      {"Binary4", "Invalid data type for 'Binary4'"},
  };
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, false));
  for (const Case& c : cases)
    EXPECT_EQ(MessageOf<ERegistryException>([&] { registry.ReadInteger(c.name); }), c.message) << c.name;

  // An accessor with no key open reports the same failure as a missing value.
  TRegistry closed;
  EXPECT_EQ(MessageOf<ERegistryException>([&] { closed.ReadInteger("Anything"); }),
            "Failed to get data for 'Anything'");
}

TEST_F(RegistryTest, ReadStringCases) {
  const char expand[] = "%SystemRoot%\\x";
  // With the inner and the final zero this array is 13 bytes, all of which are stored; reading
  // must stop at the first zero.
  const char withZero[] = "before\0after";
  const DWORD number = 3;
  PutRaw("Expand", REG_EXPAND_SZ, expand, sizeof(expand));
  // Zero bytes means there is not even a terminator, while "EmptyText" below holds the terminator
  // alone. Both must read as an empty string.
  PutRaw("Empty", REG_SZ, "", 0);
  PutRaw("EmptyText", REG_SZ, "", 1);
  PutRaw("WithZero", REG_SZ, withZero, sizeof(withZero));
  PutRaw("Number", REG_DWORD, &number, sizeof(number));

  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, false));
  // The variable comes back unexpanded; expanding it is left to the caller.
  EXPECT_EQ(registry.ReadString("Expand"), "%SystemRoot%\\x");
  EXPECT_EQ(registry.ReadString("Empty"), "");
  EXPECT_EQ(registry.ReadString("EmptyText"), "");
  // A missing value gives an empty string here, where ReadInteger throws. Only a value of the
  // wrong type is an error.
  EXPECT_EQ(registry.ReadString("Missing"), "");
  EXPECT_EQ(registry.ReadString("WithZero"), "before");
  EXPECT_EQ(MessageOf<ERegistryException>([&] { registry.ReadString("Number"); }), "Invalid data type for 'Number'");

  TRegistry closed;
  EXPECT_EQ(closed.ReadString("Anything"), "");
}

// A text in any script, written and read in wide characters: a REG_SZ value, which a reader in
// the code page gets too, with the same cases as ReadString.
TEST_F(RegistryTest, WideStringsKeepEveryNameAndFollowTheRulesOfReadString) {
  // The name mixes Greek letters with a character beyond the 16-bit range, which takes two wchar_t
  // units on Windows, so both units must survive the round trip.
  const std::wstring name = L"C:\\\u0398\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1\\\U0001F600.bmp";
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kScratch, true));
  registry.WriteWideString("Text", name);
  EXPECT_TRUE(registry.ReadWideString("Text") == name);
  // Text written through either pair of methods must be readable through the other, so old and new
  // callers can share a value.
  registry.WriteString("Ansi", "C:\\Картинки\\море.jpg");
  EXPECT_TRUE(registry.ReadWideString("Ansi") == WideOfAnsi("C:\\Картинки\\море.jpg"));
  registry.WriteWideString("Wide", WideOfAnsi("C:\\Картинки\\море.jpg"));
  EXPECT_EQ(registry.ReadString("Wide"), "C:\\Картинки\\море.jpg");
  DWORD type = 0;
  ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, kScratch, "Text", RRF_RT_ANY, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

  const wchar_t withZero[] = L"before\0after";
  const DWORD number = 3;
  PutRaw("Empty", REG_SZ, "", 0);
  PutRaw("Number", REG_DWORD, &number, sizeof(number));
  // PutRaw uses the A function, which takes text in the code page. Wide text with an exact byte
  // count needs the W function and so a handle of its own.
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kScratch, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  // Stored without its final zero, and with an odd size.
  ASSERT_EQ(RegSetValueExW(key, L"NoZero", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abc"), 6), ERROR_SUCCESS);
  // Five bytes hold two whole characters and half of a third. The half is dropped, giving "ab",
  // whereas the 6 bytes of "NoZero" give all of "abc".
  ASSERT_EQ(RegSetValueExW(key, L"Odd", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abc"), 5), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, L"WithZero", 0, REG_SZ, reinterpret_cast<const BYTE*>(withZero), sizeof(withZero)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(registry.ReadWideString("Empty").empty());
  EXPECT_TRUE(registry.ReadWideString("Missing").empty());
  EXPECT_TRUE(registry.ReadWideString("NoZero") == L"abc");
  EXPECT_TRUE(registry.ReadWideString("Odd") == L"ab");
  EXPECT_TRUE(registry.ReadWideString("WithZero") == L"before");
  EXPECT_EQ(MessageOf<ERegistryException>([&] { registry.ReadWideString("Number"); }),
            "Invalid data type for 'Number'");

  TRegistry closed;
  EXPECT_TRUE(closed.ReadWideString("Anything").empty());
  // Reading with no key open is harmless and gives an empty string, but a write that would be lost
  // must throw.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { closed.WriteWideString("Name", L"x"); }),
            "Failed to set data for 'Name'");
}

TEST_F(RegistryTest, WritesWithNoKeyOpenOrARefusedWriteFail) {
  TRegistry closed;
  EXPECT_EQ(MessageOf<ERegistryException>([&] { closed.WriteInteger("Count", 1); }), "Failed to set data for 'Count'");
  EXPECT_EQ(MessageOf<ERegistryException>([&] { closed.WriteString("Name", "x"); }), "Failed to set data for 'Name'");

  TRegistry setup;
  // The key has to exist first, because the read-only accessor below opens it without creating it.
  setup.CreateKey(kScratch);
  TRegistry readOnly(KEY_READ);
  ASSERT_TRUE(readOnly.OpenKey(kScratch, false));
  // The open succeeds and the registry refuses the write itself, yet the message is the same as
  // with no key open.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { readOnly.WriteString("Name", "x"); }), "Failed to set data for 'Name'");
}

TEST_F(RegistryTest, AFailedOpenOnAFreshAccessorLeavesNoKey) {
  TRegistry registry;
  EXPECT_FALSE(registry.OpenKey("Software\\KorvexTests\\Missing", false));
  // After the failed open the accessor behaves as if never opened: integers throw, strings read as
  // empty and writes throw.
  EXPECT_EQ(MessageOf<ERegistryException>([&] { registry.ReadInteger("Hour"); }), "Failed to get data for 'Hour'");
  EXPECT_EQ(registry.ReadString("WallNumber"), "");
  EXPECT_EQ(MessageOf<ERegistryException>([&] { registry.WriteInteger("ViewWall", 1); }),
            "Failed to set data for 'ViewWall'");
}
