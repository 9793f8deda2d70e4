#include "win/system/WideText.h"

#include <windows.h>

namespace {

std::wstring WideOf(UINT codePage, const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
  return wide;
}

std::string BytesOf(UINT codePage, DWORD flags, const std::wstring& text, BOOL* lost) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, lost);
  std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), size, nullptr, lost);
  return bytes;
}

}  // namespace

std::wstring WideOfAnsi(const std::string& text) { return WideOf(CP_ACP, text); }

std::string AnsiOfWide(const std::wstring& text) {
  BOOL lost = FALSE;
  return BytesOf(CP_ACP, WC_NO_BEST_FIT_CHARS, text, &lost);
}

bool FitsAnsi(const std::wstring& text) {
  BOOL lost = FALSE;
  const std::string ansi = BytesOf(CP_ACP, WC_NO_BEST_FIT_CHARS, text, &lost);
  return !lost && WideOfAnsi(ansi) == text;
}

std::wstring WideOfUtf8(const std::string& text) { return WideOf(CP_UTF8, text); }

std::string Utf8OfWide(const std::wstring& text) { return BytesOf(CP_UTF8, 0, text, nullptr); }
