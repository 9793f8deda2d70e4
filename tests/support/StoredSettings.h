#pragma once
// The settings key as a test prepares it before the program starts.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "support/ProgramPlaces.h"
#include "ui/main/FormMainSettings.h"
#include "win/system/Registry.h"
#include "win/system/WideText.h"

// The row of the program's settings table named `name`, or none.
inline const TSettingValue* SettingNamed(const std::string& name) {
  for (const TSettingValue& value : kSettingValues)
    if (name == value.Name) return &value;
  return nullptr;
}

// Writes `numbers` into the settings key (made if missing), and `wallNumber` as its text when
// given; the key's other values stay as they are. A name that is not a number of the program's
// table fails the test and is not written: the program would never read it.
inline void StoreSettings(const std::map<std::string, int>& numbers,
                          const std::optional<std::string>& wallNumber = std::nullopt) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kKorvexKey, true));
  for (const auto& [name, number] : numbers) {
    const TSettingValue* value = SettingNamed(name);
    if (!value || !std::holds_alternative<int>(value->Default)) {
      ADD_FAILURE() << "the program has no number setting \"" << name << "\"";
      continue;
    }
    registry.WriteInteger(name, number);
  }
  if (wallNumber) registry.WriteString("WallNumber", *wallNumber);
}

// Writes every value of the key as the program's first start does, from the program's own
// table, with the numbers in `changes` instead of their defaults and `wallNumber` as the text.
inline void WriteDefaultSettingsWith(const std::map<std::string, int>& changes, const std::string& wallNumber = "") {
  TRegistry registry;
  registry.OpenKey(kKorvexKey, true);
  for (const TSettingValue& value : kSettingValues)
    if (const int* number = std::get_if<int>(&value.Default))
      registry.WriteInteger(value.Name, *number);
    else
      registry.WriteString(value.Name, wallNumber);
  StoreSettings(changes);
}

// Writes "WallNumber" as the system keeps a text value, in wide characters, so a name in any
// script is stored whole (a REG_SZ value, as the program writes it).
inline void StoreWallNumber(const std::wstring& path) {
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, WideOfAnsi(kKorvexKey).c_str(), L"WallNumber", REG_SZ, path.c_str(),
                            static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

// The text of "WallNumber" in wide characters, and its type ("" and REG_NONE when missing).
struct StoredWideText {
  std::wstring Text;
  DWORD Type = REG_NONE;
};

inline StoredWideText StoredWallNumber() {
  StoredWideText stored;
  wchar_t text[1024] = {};
  DWORD size = sizeof(text) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, WideOfAnsi(kKorvexKey).c_str(), L"WallNumber", RRF_RT_ANY | RRF_NOEXPAND,
                   &stored.Type, text, &size) == ERROR_SUCCESS)
    stored.Text = text;
  return stored;
}
