#pragma once
// The desktop's wallpaper settings as plain values: the style values that a display mode
// writes, and the name buffer that the system call reads the file name from.

#include <array>
#include <optional>
#include <string>

// The desktop's values "TileWallPaper" and "WallpaperStyle" for a display mode.
struct TDesktopStyle {
  const char* TileWallPaper;
  const char* WallpaperStyle;
};

// 0 (centred) gives "0"/"0", 1 (tiled) "1"/"0", 2 (stretched) "0"/"2"; any other number
// gives none, and then no style value is written.
std::optional<TDesktopStyle> DesktopStyleOfMode(int mode);

// The zero-terminated copy of the wallpaper's file name that the system call reads. It holds
// 255 characters at most; a longer name is refused whole (EInvalidOperation) rather than cut,
// so the desktop is never pointed at a different file.
class TWallpaperNameBuffer {
public:
  static constexpr size_t kSize = 256;

  explicit TWallpaperNameBuffer(const std::string& fileName);
  // Fails, before anything is written, when the name does not fit.
  static void CheckFits(const std::string& fileName);
  char* Data() { return FBytes.data(); }

private:
  std::array<char, kSize> FBytes{};
};
