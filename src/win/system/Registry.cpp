#include "win/system/Registry.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "base/Exceptions.h"
#include "win/system/WideText.h"

void TRegistry::SetRootKey(HKEY root) {
  if (root == FRootKey) return;
  CloseKey();
  FRootKey = root;
}

void TRegistry::CloseKey() {
  FCurrentKey.Reset();
  FCurrentPath.clear();
}

HKEY TRegistry::BaseKey(const std::string& path, std::string& relative) const {
  if (!path.empty() && path[0] == '\\') {
    relative = path.substr(1);
    return FRootKey;
  }
  relative = path;
  return FCurrentKey ? FCurrentKey.Get() : FRootKey;
}

bool TRegistry::OpenKey(const std::string& path, bool canCreate) {
  std::string relative;
  const bool absolute = !path.empty() && path[0] == '\\';
  HKEY base = BaseKey(path, relative);
  UniqueHKey key;
  LONG result;
  if (canCreate && !relative.empty()) {
    DWORD disposition = 0;
    result = RegCreateKeyExA(base, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, FAccess, nullptr, key.Put(),
                             &disposition);
  } else {
    result = RegOpenKeyExA(base, relative.c_str(), 0, FAccess, key.Put());
  }
  if (result != ERROR_SUCCESS) return false;
  std::string newPath;
  if (absolute || !FCurrentKey)
    newPath = relative;
  else if (relative.empty())
    newPath = FCurrentPath;
  else
    newPath = FCurrentPath.empty() ? relative : FCurrentPath + "\\" + relative;
  FCurrentKey = std::move(key);
  FCurrentPath = std::move(newPath);
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& path) {
  const REGSAM saved = FAccess;
  FAccess = KEY_READ;
  const bool opened = OpenKey(path, false);
  FAccess = saved;
  return opened;
}

bool TRegistry::KeyExists(const std::string& path) {
  std::string relative;
  HKEY base = BaseKey(path, relative);
  UniqueHKey key;
  return RegOpenKeyExA(base, relative.c_str(), 0, FAccess, key.Put()) == ERROR_SUCCESS;
}

void TRegistry::CreateKey(const std::string& path) {
  std::string relative;
  HKEY base = BaseKey(path, relative);
  UniqueHKey key;
  DWORD disposition = 0;
  if (relative.empty() || RegCreateKeyExA(base, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, FAccess, nullptr,
                                          key.Put(), &disposition) != ERROR_SUCCESS)
    throw ERegistryException(Format("Failed to create key %s", path.c_str()));
}

bool TRegistry::DeleteValue(const std::string& name) {
  if (!FCurrentKey) return false;
  return RegDeleteValueA(FCurrentKey.Get(), name.c_str()) == ERROR_SUCCESS;
}

int TRegistry::ReadInteger(const std::string& name) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (!FCurrentKey || RegQueryValueExA(FCurrentKey.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                       &size) != ERROR_SUCCESS)
    throw ERegistryException(Format("Failed to get data for '%s'", name.c_str()));
  if (type != REG_DWORD) throw ERegistryException(Format("Invalid data type for '%s'", name.c_str()));
  return static_cast<int>(value);
}

std::string TRegistry::ReadString(const std::string& name) {
  if (!FCurrentKey) return std::string();
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(FCurrentKey.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
    return std::string();
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException(Format("Invalid data type for '%s'", name.c_str()));
  std::vector<char> data(size + 1, '\0');
  if (RegQueryValueExA(FCurrentKey.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    throw ERegistryException(Format("Failed to get data for '%s'", name.c_str()));
  return std::string(data.data(), strnlen(data.data(), size));
}

void TRegistry::WriteInteger(const std::string& name, int value) {
  const DWORD data = static_cast<DWORD>(value);
  if (!FCurrentKey || RegSetValueExA(FCurrentKey.Get(), name.c_str(), 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&data), sizeof(data)) != ERROR_SUCCESS)
    throw ERegistryException(Format("Failed to set data for '%s'", name.c_str()));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  if (!FCurrentKey ||
      RegSetValueExA(FCurrentKey.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
    throw ERegistryException(Format("Failed to set data for '%s'", name.c_str()));
}

std::wstring TRegistry::ReadWideString(const std::string& name) {
  if (!FCurrentKey) return std::wstring();
  const std::wstring wideName = WideOfAnsi(name);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(FCurrentKey.Get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size == 0)
    return std::wstring();
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException(Format("Invalid data type for '%s'", name.c_str()));
  // Room for a zero after a value stored without one, and for an odd size.
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
  if (RegQueryValueExW(FCurrentKey.Get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS)
    throw ERegistryException(Format("Failed to get data for '%s'", name.c_str()));
  return std::wstring(data.data(), wcsnlen(data.data(), size / sizeof(wchar_t)));
}

void TRegistry::WriteWideString(const std::string& name, const std::wstring& value) {
  if (!FCurrentKey || RegSetValueExW(FCurrentKey.Get(), WideOfAnsi(name).c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
    throw ERegistryException(Format("Failed to set data for '%s'", name.c_str()));
}
