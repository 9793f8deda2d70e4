#pragma once
// Where the settings live: HKEY_CURRENT_USER, relative to a fresh accessor, and the values of
// that key with what a fresh key holds.

#include <string_view>
#include <variant>

inline constexpr char kSettingsKey[] = "Software\\Solvanta\\Korvex";

// A number is a DWORD value, a text a string value.
struct TSettingValue {
  const char* Name;
  std::variant<int, const char*> Default;
};

// In the order they are written and read.
inline constexpr TSettingValue kSettingValues[] = {
    {"ViewWall", 1},  {"WallNumber", ""}, {"Timer", 0},      {"Hour", 0},    {"Minute", 30},
    {"Second", 0},    {"CycleMode", 0},   {"LeftButton", 0}, {"OnStart", 0}, {"Loading", 0},
};

// The row named `name`; a name that is not in the table does not compile.
consteval const TSettingValue& SettingValue(std::string_view name) {
  for (const TSettingValue& value : kSettingValues)
    if (name == value.Name) return value;
  throw "no such setting";
}

consteval int DefaultInteger(std::string_view name) { return std::get<int>(SettingValue(name).Default); }
