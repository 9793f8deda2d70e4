/*
 * Picks the reader for a picture from its path: FileExtension cuts out the extension, and
 * RegisteredPictureKind takes the kind of the first table row that matches it. The narrow and wide
 * overloads share the templates that cut and compare, so both follow the same rules.
 */
#include "formats/PictureFormats.h"

#include <cstdint>

namespace {
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A wide character outside ASCII matches no letter of a format's extension.
template <typename Text>
bool SameAsciiExtension(const Text& extension, const char* other) {
  size_t i = 0;
  for (; i < extension.size() && other[i]; ++i) {
    const auto c = extension[i];
    // Tested before the cast to char, which would cut U+016A down to 6Ah and let it pass for "j".
    if constexpr (sizeof(c) > 1)
      if (static_cast<uint32_t>(c) > 0x7F) return false;
    if (AsciiLower(static_cast<char>(c)) != AsciiLower(other[i])) return false;
  }
  // Both must end together: "jpe" runs out with "g" left in "jpeg", so a prefix is no match, nor
  // is an empty extension.
  return i == extension.size() && !other[i];
}
}  // namespace

bool SameExtension(const std::string& extension, const char* other) { return SameAsciiExtension(extension, other); }

bool SameExtension(const std::wstring& extension, const char* other) { return SameAsciiExtension(extension, other); }

namespace {
template <typename Text>
Text ExtensionOf(const Text& path, const typename Text::value_type* separators) {
  // Whichever separator comes last decides: a backslash or colon after the last dot means the dot
  // belongs to a folder.
  const size_t dot = path.find_last_of(separators);
  if (dot == Text::npos || path[dot] != '.') return Text();
  return path.substr(dot + 1);
}
}  // namespace

std::string FileExtension(const std::string& path) { return ExtensionOf(path, ".\\:"); }

std::wstring FileExtension(const std::wstring& path) { return ExtensionOf(path, L".\\:"); }

std::span<const TPictureFormat> PictureFormats() {
  // Static, so the span returned stays valid after the call.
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

TPictureKind RegisteredPictureKind(const std::wstring& extension) {
  for (const TPictureFormat& format : PictureFormats())
    if (SameExtension(extension, format.Extension)) return format.Kind;
  return pkNone;
}
