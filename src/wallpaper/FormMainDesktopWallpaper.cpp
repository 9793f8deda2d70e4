// The desktop wallpaper setter: the style values and the file name go into the current user's
// desktop settings, then the running desktop is told to load the file.

#include <windows.h>

#include "ui/main/FormMain.h"
#include "wallpaper/DesktopSettings.h"
#include "win/system/Registry.h"

void TFormMain::SetDesktopWallpaper(const std::string& FileName, int Mode) {
  // A name that does not fit the system call's buffer is refused before anything is written.
  TWallpaperNameBuffer name(FileName);
  TRegistry registry;
  // The key belongs to the system: it is opened, never created. When it cannot be opened,
  // the first write below fails.
  registry.OpenKey("\\Control Panel\\desktop", false);
  if (const auto style = DesktopStyleOfMode(Mode)) {
    registry.WriteString("TileWallPaper", style->TileWallPaper);
    registry.WriteString("WallpaperStyle", style->WallpaperStyle);
  }
  registry.WriteString("Wallpaper", FileName);
  // Only the send-change bit: the lasting setting is the "Wallpaper" value just written.
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, name.Data(), SPIF_SENDCHANGE);
}
