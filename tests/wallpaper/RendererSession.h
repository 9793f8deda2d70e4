#pragma once
// A main window whose picture list holds the rows a renderer test asks for: test pictures
// copied under the names the rows need, listed in the program directory's list file.

#include <memory>
#include <string>
#include <vector>

#include "DesktopValues.h"
#include "support/MainFormSession.h"

struct TRow {
  std::string Picture;  // a test picture, or "" for a file that does not exist
  std::string Name;     // the file name the row shows
  int Mode = 0;
};

class RendererSession {
public:
  explicit RendererSession(const std::vector<TRow>& rows);
  ~RendererSession();

  TFormMain& Form() const { return FSession->Form(); }
  // The folder the pictures were copied to (ends in a backslash).
  const std::string& PictureDirectory() const { return FDirectory; }
  std::string PicturePath(const std::string& name) const { return FDirectory + name; }
  // The work bitmap: the Windows directory followed by "Solvanta Wallpaper.bmp".
  std::string WorkBitmap() const;

  // The names and classes of the main window's components, to compare before and after.
  std::vector<std::string> ComponentList() const;

private:
  std::string FDirectory;
  std::unique_ptr<MainFormSession> FSession;
};
