// Telling the kinds of picture apart: by the extension of a name, and by the first bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/BmpFormat.h"
#include "formats/EmfFormat.h"
#include "formats/PictureFormats.h"
#include "formats/WmfFormat.h"
#include "wallpaper/PictureKind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  (void)RegisteredPictureKind(FileExtension(name));
  // The same bytes as wide characters, two to each, as a caption of the list holds them.
  const std::wstring wideName(name.begin(), name.end());
  std::wstring caption;
  for (size_t i = 0; i + 1 < size; i += 2) caption += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
  (void)RegisteredPictureKind(FileExtension(wideName));
  (void)PictureKindOfCaption(caption);
  (void)HasBmpSignature(data, size);
  (void)IsEnhancedMetafile(data, size);
  (void)ParsePlaceableHeader(data, size);
  return 0;
}
