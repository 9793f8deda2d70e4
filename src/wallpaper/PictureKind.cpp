#include "wallpaper/PictureKind.h"

#include <array>
#include <utility>

std::string UpperCasedExtension(const std::string& caption) {
  const size_t dot = caption.rfind('.');
  if (dot == std::string::npos) return std::string();
  std::string extension = caption.substr(dot);
  for (char& c : extension)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return extension;
}

TGraphicKind PictureKindOfExtension(const std::string& upperCasedExtension) {
  static const std::array<std::pair<const char*, TGraphicKind>, 7> readers{{
      {".BMP", gkBitmap},
      {".GIF", gkBitmap},  // the bitmap reader, so only a GIF that holds a bitmap renders
      {".JPG", gkJpeg},
      {".JPEG", gkJpeg},
      {".ICO", gkIcon},
      {".EMF", gkMetafile},
      {".WMF", gkMetafile},
  }};
  for (const auto& [extension, kind] : readers)
    if (upperCasedExtension == extension) return kind;
  return gkNone;
}
