#pragma once
// Where the settings live: HKEY_CURRENT_USER, relative to a fresh accessor.
inline constexpr char kSettingsKey[] = "Software\\Solvanta\\Korvex";
