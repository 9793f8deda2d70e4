#pragma once
// Holds one graphic of any class; loading a file picks the class by its extension.

#include <memory>

#include "base/Component.h"
#include "win/graphics/Graphic.h"
#include "win/system/FilePath.h"

class TBitmap;

class TPicture : public TObject {
public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  // The graphic when it is a bitmap, else none.
  TBitmap* Bitmap() const;
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Loads the file with the class registered for its extension (bmp, ico, wmf, emf, jpg,
  // jpeg, in any letter case); "Unknown picture file extension (.%s)" for any other. On a
  // failure the picture keeps the graphic it had.
  void LoadFromFile(const TFilePath& fileName);
  // The same for a preview of about width x height pixels, read with the graphic's reduced
  // load (a JPEG picture is decoded only as large as needed to cover that); its size stays its own.
  void LoadPreviewFromFile(const TFilePath& fileName, int width, int height);

  TNotifyEvent OnChange;

private:
  void Changed();

  std::unique_ptr<TGraphic> FGraphic;
};
