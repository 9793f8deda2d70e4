#pragma once
// Shared helpers of the graphics tests: drawing a picture on a white raster and comparing
// its pixels.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/pictures/TestPictures.h"
#include "win/graphics/Bitmap.h"
#include "win/graphics/Graphic.h"

// A white device raster of width x height with the graphic drawn at (0, 0) at its own size.
inline std::unique_ptr<TBitmap> Rendered(TGraphic& graphic, int width, int height) {
  auto raster = std::make_unique<TBitmap>();
  raster->SetDeviceSize(width, height);
  raster->Canvas().Draw(0, 0, graphic);
  return raster;
}

inline COLORREF PixelOf(TBitmap& raster, int x, int y) { return GetPixel(raster.Canvas().Handle(), x, y); }

inline int ChannelDistance(COLORREF a, COLORREF b) {
  const int dr = std::abs(GetRValue(a) - GetRValue(b)), dg = std::abs(GetGValue(a) - GetGValue(b)),
            db = std::abs(GetBValue(a) - GetBValue(b));
  return std::max(dr, std::max(dg, db));
}

// Every pixel of the raster within `tolerance` of the R G B rows top first.
inline testing::AssertionResult PixelsMatch(TBitmap& raster, const std::vector<uint8_t>& rgb, int width, int height,
                                            int tolerance) {
  if (rgb.size() != static_cast<size_t>(width) * height * 3)
    return testing::AssertionFailure() << "expected " << width * height * 3 << " bytes, have " << rgb.size();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
      const COLORREF expected = RGB(p[0], p[1], p[2]), actual = PixelOf(raster, x, y);
      if (ChannelDistance(expected, actual) > tolerance)
        return testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << actual << ", expected " << expected;
    }
  return testing::AssertionSuccess();
}
