#include "RenderChecks.h"

#include <windows.h>

#include <memory>

#include "base/Exceptions.h"
#include "support/WineTestSupport.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/Graphic.h"
#include "win/graphics/PictureClasses.h"

std::string WholeRasterWorkBitmap(const std::string& path, TPictureKind kind, const std::string& scratch) {
  std::unique_ptr<TGraphic> picture = NewGraphic(kind);
  picture->LoadFromFile(TFilePath::FromAnsi(path));
  TBitmap raster;
  raster.SetDeviceSize(picture->Width(), picture->Height());
  if (!raster.Empty()) raster.Canvas().Draw(0, 0, *picture);
  picture.reset();
  raster.SaveToFile(TFilePath::FromAnsi(scratch));
  std::string bytes = ReadFileBytes(scratch);
  DeleteFileA(scratch.c_str());
  return bytes;
}

testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  // Stops at the shorter length when one text begins the other: "abc" against "abcd" differs at
  // byte 3.
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return testing::AssertionFailure() << actual.size() << " bytes against " << expected.size()
                                     << ", first difference at byte " << at;
}

std::vector<std::string> WorkBitmapFamily(const std::string& workBitmap) {
  return NamesMatching(workBitmap.substr(0, workBitmap.find_last_of('\\') + 1) + "Solvanta Wallpaper*");
}

// The name must contain a dot; without one, substr throws.
std::string Extension(const std::string& name) { return name.substr(name.find_last_of('.')); }
