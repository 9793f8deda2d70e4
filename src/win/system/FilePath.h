#pragma once
// The path of a file as the system's wide-character calls take it, so a name in any script
// opens. It is made only on purpose: from wide characters, or from a path in the ANSI code
// page through FromAnsi (a name the system gave in the code page, such as its Windows folder).

#include <string>

#include "win/system/WideText.h"

class TFilePath {
public:
  TFilePath() = default;
  explicit TFilePath(std::wstring wide) : FWide(std::move(wide)) {}
  explicit TFilePath(const wchar_t* wide) : FWide(wide) {}
  static TFilePath FromAnsi(const std::string& ansi) { return TFilePath(WideOfAnsi(ansi)); }

  const std::wstring& Wide() const { return FWide; }
  const wchar_t* c_str() const { return FWide.c_str(); }
  // For messages in the code page: what does not fit it shows as "?".
  std::string Ansi() const { return AnsiOfWide(FWide); }

  // The path with `ending` appended: a file name after a folder that ends in "\", or an ending
  // after a file's name.
  TFilePath operator+(const std::wstring& ending) const { return TFilePath(FWide + ending); }

  bool operator==(const TFilePath& other) const { return FWide == other.FWide; }

private:
  std::wstring FWide;
};
