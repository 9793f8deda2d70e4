#include "wallpaper/PictureKind.h"

TGraphicKind PictureKindOfCaption(const std::string& caption) {
  const std::string extension = FileExtension(caption);
  if (SameExtension(extension, "gif")) return gkBitmap;
  return RegisteredGraphicKind(extension);
}
