/*
 * Chooses a picture's reader by its file extension: the extension is compared with each row of one
 * constant table, and the first match gives the kind.
 */
#include "formats/PictureFormats.h"

namespace {
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameExtension(const std::string& extension, const char* other) {
  size_t i = 0;
  for (; i < extension.size() && other[i]; ++i)
    if (AsciiLower(extension[i]) != AsciiLower(other[i])) return false;
  // Both must end together, so "jp" does not match "jpg".
  return i == extension.size() && !other[i];
}

std::string FileExtension(const std::string& path) {
  // The separators are searched along with the dot, so when the last hit is a separator, the dots
  // before it belong to folders.
  const size_t dot = path.find_last_of(".\\:");
  if (dot == std::string::npos || path[dot] != '.') return std::string();
  return path.substr(dot + 1);
}

std::span<const TPictureFormat> PictureFormats() {
  static constexpr TPictureFormat formats[] = {
      {"jpg", pkJpeg, "JPEG Image File"}, {"jpeg", pkJpeg, "JPEG Image File"},       {"bmp", pkBitmap, "Bitmaps"},
      {"ico", pkIcon, "Icons"},           {"emf", pkMetafile, "Enhanced Metafiles"}, {"wmf", pkMetafile, "Metafiles"},
  };
  return formats;
}

TPictureKind RegisteredPictureKind(const std::string& extension) {
  for (const TPictureFormat& format : PictureFormats())
    if (SameExtension(extension, format.Extension)) return format.Kind;
  return pkNone;
}
