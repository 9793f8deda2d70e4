/*
 * Answers gif itself, before the format table is asked about the caption's extension.
 */
#include "wallpaper/PictureKind.h"

TPictureKind PictureKindOfCaption(const std::string& caption) {
  const std::string extension = FileExtension(caption);
  if (SameExtension(extension, "gif")) return pkBitmap;
  return RegisteredPictureKind(extension);
}
