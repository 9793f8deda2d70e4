/*
 * Compares two paths directly, or turns one into a byte key for hash look-ups, widening a code
 * page path first so that both overloads build keys the same way.
 */
#include "pictures/PicturePathComparison.h"

#include <windows.h>

#include "win/WideText.h"

bool SamePicturePath(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

std::string PicturePathKey(const std::string& path) { return PicturePathKey(WideOfAnsi(path)); }

std::string PicturePathKey(const std::wstring& path) {
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int length = static_cast<int>(path.size());
  // A sort key is bytes, which the W call hands back in its wide buffer as they are.
  const int size = LCMapStringW(LOCALE_USER_DEFAULT, flags, path.data(), length, nullptr, 0);
  const std::string whole = Utf8OfWide(path);
  // An empty path gives size 0, so its key is empty too; after a failed call the path's UTF-8
  // bytes match only the same spelling.
  if (size <= 0) return whole;
  std::string key(static_cast<size_t>(size), '\0');
  if (LCMapStringW(LOCALE_USER_DEFAULT, flags, path.data(), length, reinterpret_cast<LPWSTR>(key.data()), size) != size)
    return whole;
  return key;
}
