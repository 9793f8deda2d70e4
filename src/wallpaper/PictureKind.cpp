/*
 * Picks a picture kind from a caption's extension, one override before the table.
 */
#include "wallpaper/PictureKind.h"

TPictureKind PictureKindOfCaption(const std::wstring& caption) {
  const std::wstring extension = FileExtension(caption);
  // Tested first, so the format table is never asked about gif.
  if (SameExtension(extension, "gif")) return pkBitmap;
  return RegisteredPictureKind(extension);
}
