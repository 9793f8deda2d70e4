#pragma once
// How a picture covers the desktop, and the row text that names each way in the picture list:
// the list shows and keeps the text, the renderer and the desktop act on the mode.

#include <string>

enum TWallpaperMode : int { wmCenter = 0, wmTile = 1, wmStretch = 2 };

// The row texts of the modes, lower-case, in the ANSI code page.
extern const char kModeTextCenter[];   // "в центре"
extern const char kModeTextTile[];     // "размножить"
extern const char kModeTextStretch[];  // "растянуть"

// "в центре" and "размножить" give their modes; every other text (byte-wise) gives wmStretch.
TWallpaperMode WallpaperModeOfText(const std::string& text);
std::string WallpaperModeText(TWallpaperMode mode);
// The mode that a click on the mode column gives: centred, tiled, stretched, centred again.
TWallpaperMode NextWallpaperMode(TWallpaperMode mode);
