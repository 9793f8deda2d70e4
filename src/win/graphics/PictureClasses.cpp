#include "win/graphics/PictureClasses.h"

#include <memory>

#include "win/graphics/Bitmap.h"
#include "win/graphics/Icon.h"
#include "win/graphics/JpegImage.h"
#include "win/graphics/Metafile.h"

namespace {
template <typename TClass>
std::unique_ptr<TGraphic> NewOf() {
  return std::make_unique<TClass>();
}

// The picture object class for each kind in the format table; a new kind adds its row here.
struct TGraphicClass {
  TPictureKind Kind;
  std::unique_ptr<TGraphic> (*New)();
};

constexpr TGraphicClass kGraphicClasses[] = {
    {pkBitmap, NewOf<TBitmap>},
    {pkJpeg, NewOf<TJPEGImage>},
    {pkIcon, NewOf<TIcon>},
    {pkMetafile, NewOf<TMetafile>},
};
}  // namespace

std::unique_ptr<TGraphic> NewGraphic(TPictureKind kind) {
  for (const TGraphicClass& graphicClass : kGraphicClasses)
    if (graphicClass.Kind == kind) return graphicClass.New();
  return nullptr;
}
