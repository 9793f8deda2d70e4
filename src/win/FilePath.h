#pragma once
// The path of a file as the system's wide-character calls take it, so a name in any script
// opens. A path in the ANSI code page (a std::string) converts to it on its own.

#include <string>

#include "win/WideText.h"

class TFilePath {
public:
  TFilePath(const std::string& ansi) : FWide(WideOfAnsi(ansi)) {}  // NOLINT: converts on purpose
  TFilePath(const char* ansi) : FWide(WideOfAnsi(ansi)) {}         // NOLINT
  TFilePath(std::wstring wide) : FWide(std::move(wide)) {}         // NOLINT
  TFilePath(const wchar_t* wide) : FWide(wide) {}                  // NOLINT

  const std::wstring& Wide() const { return FWide; }
  // For messages in the code page: what does not fit it shows as "?".
  std::string Ansi() const { return AnsiOfWide(FWide); }

  bool operator==(const TFilePath& other) const { return FWide == other.FWide; }

private:
  std::wstring FWide;
};
