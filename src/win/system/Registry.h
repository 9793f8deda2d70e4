#pragma once
// The registry accessor. One accessor serves one operation and closes its key when released.
//
// Paths: one that begins with a backslash is absolute (taken from the root key, even when a
// key is open); any other is relative to the current key, or to the root when none is open.
//
// Which call fails how (every failure is an ERegistryException):
//   OpenKey      never raises; false when the key cannot be opened or created, and then the
//                current key stays as it was.
//   KeyExists    never raises.
//   CreateKey    "Failed to create key %s" (the path as given).
//   ReadInteger  "Failed to get data for '%s'" when the value cannot be read: missing, longer
//                than 4 bytes, or no key open; "Invalid data type for '%s'" when it is not a
//                REG_DWORD.
//   ReadString, ReadWideString
//                never raise for a missing or empty value or for no open key (give "");
//                "Invalid data type for '%s'" for a value that is neither REG_SZ nor
//                REG_EXPAND_SZ (which is given unexpanded, up to its first zero character).
//   WriteInteger, WriteString, WriteWideString
//                "Failed to set data for '%s'" when the write is refused, for example when
//                no key is open.

#include <windows.h>

#include <string>

#include "win/system/Handles.h"

class TRegistry {
public:
  TRegistry() = default;
  explicit TRegistry(REGSAM access) : FAccess(access) {}
  virtual ~TRegistry() { CloseKey(); }
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  void SetRootKey(HKEY root);
  REGSAM Access() const { return FAccess; }
  HKEY CurrentKey() const { return FCurrentKey.Get(); }
  const std::string& CurrentPath() const { return FCurrentPath; }

  bool OpenKey(const std::string& path, bool canCreate);
  bool OpenKeyReadOnly(const std::string& path);
  void CloseKey();
  bool KeyExists(const std::string& path);
  void CreateKey(const std::string& path);
  bool DeleteValue(const std::string& name);

  int ReadInteger(const std::string& name);
  std::string ReadString(const std::string& name);
  void WriteInteger(const std::string& name, int value);
  void WriteString(const std::string& name, const std::string& value);
  // A text value by the wide-character calls, so a text in any script is kept whole; the value
  // is a REG_SZ as WriteString writes it, which ReadString gives in the code page.
  std::wstring ReadWideString(const std::string& name);
  void WriteWideString(const std::string& name, const std::wstring& value);

private:
  // The key a path starts from and the path below it.
  HKEY BaseKey(const std::string& path, std::string& relative) const;

  HKEY FRootKey = HKEY_CURRENT_USER;
  REGSAM FAccess = KEY_ALL_ACCESS;
  UniqueHKey FCurrentKey;
  std::string FCurrentPath;
};

// The settings store reads through this name; it behaves as the plain accessor.
class TRegIniFile : public TRegistry {
public:
  using TRegistry::TRegistry;
};
