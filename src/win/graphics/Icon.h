#pragma once
// A Windows icon. The size it reports is the system's large-icon size (SM_CXICON by
// SM_CYICON), whatever its file holds; it draws at the pixel size of its own image.

#include <windows.h>

#include "win/graphics/Canvas.h"
#include "win/graphics/Graphic.h"
#include "win/system/FilePath.h"
#include "win/system/Handles.h"

class TIcon : public TGraphic {
public:
  TIcon() = default;
  int Width() const override;
  int Height() const override;
  bool Empty() const override { return !FHandle; }
  // Reads an .ico file and takes its image nearest the large-icon size;
  // "Icon image is not valid" when the file is not an icon file.
  void LoadFromFile(const TFilePath& fileName) override;
  // Draws at its own pixel size at the rectangle's top-left corner, never scaled; its
  // transparent pixels leave what is below.
  void Draw(TCanvas& canvas, const RECT& rect) override;

  HICON Handle() const { return FHandle.Get(); }
  // Takes ownership of `icon`.
  void SetHandle(HICON icon);
  // Copies another icon (none clears this one).
  void Assign(const TIcon* source);
  // Loads an icon resource of the program at its natural size.
  void LoadFromResourceName(HINSTANCE instance, const char* name);
  // Loads the image of an icon resource made for width x height pixels (the system scales
  // the nearest one when the resource has no image of that size).
  void LoadFromResourceName(HINSTANCE instance, const char* name, int width, int height);
  // The pixel size of the icon's image.
  SIZE ImageSize() const { return FImageSize; }

private:
  UniqueHIcon FHandle;
  SIZE FImageSize{};
};
