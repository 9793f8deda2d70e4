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
  (void)PictureKindOfCaption(name);
  (void)HasBmpSignature(data, size);
  (void)IsEnhancedMetafile(data, size);
  (void)ParsePlaceableHeader(data, size);
  return 0;
}
