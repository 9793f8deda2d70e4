#include "pictures/PicturePathComparison.h"

#include <windows.h>

bool SamePicturePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

std::string PicturePathKey(const std::wstring& path) {
  std::wstring upper = path;
  // Without LCMAP_LINGUISTIC_CASING the mapping is the file system's, one character for one,
  // the one CompareStringOrdinal ignores.
  if (!upper.empty())
    LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, path.data(), static_cast<int>(path.size()), upper.data(),
                 static_cast<int>(upper.size()));
  return std::string(reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t));
}
