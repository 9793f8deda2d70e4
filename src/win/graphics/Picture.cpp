/*
 * Each load fills a fresh graphic of the extension's class and only then hands it to SetGraphic,
 * so a throw while loading destroys the new graphic and not the held one.
 */
#include "win/graphics/Picture.h"

#include "base/Exceptions.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/PictureClasses.h"

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  FGraphic = std::move(graphic);
  // The picture owns the graphic, so the captured pointer outlives each call through it. A null
  // graphic is allowed and still raises OnChange.
  if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

TBitmap* TPicture::Bitmap() const { return dynamic_cast<TBitmap*>(FGraphic.get()); }

namespace {
// An empty graphic of the class registered for the file's extension.
std::unique_ptr<TGraphic> NewGraphicForFile(const TFilePath& fileName) {
  const std::wstring extension = FileExtension(fileName.Wide());
  std::unique_ptr<TGraphic> graphic = NewGraphic(RegisteredPictureKind(extension));
  if (!graphic) throw EInvalidGraphic(Format("Unknown picture file extension (.%s)", AnsiOfWide(extension).c_str()));
  return graphic;
}
}  // namespace

void TPicture::LoadFromFile(const TFilePath& fileName) {
  std::unique_ptr<TGraphic> graphic = NewGraphicForFile(fileName);
  // SetGraphic has not hooked this graphic yet, so change notices during the load do not reach the
  // picture.
  graphic->LoadFromFile(fileName);
  SetGraphic(std::move(graphic));
}

void TPicture::LoadPreviewFromFile(const TFilePath& fileName, int width, int height) {
  std::unique_ptr<TGraphic> graphic = NewGraphicForFile(fileName);
  graphic->LoadReducedFromFile(fileName, width, height);
  SetGraphic(std::move(graphic));
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}
