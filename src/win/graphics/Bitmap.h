#pragma once
// A Windows bitmap: one loaded from a BMP file (kept as a DIB section at the file's depth),
// a top-down DIB made for decoded pixels, or a raster in the display's pixel format.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/graphics/Canvas.h"
#include "win/graphics/Graphic.h"
#include "win/system/FilePath.h"
#include "win/system/Handles.h"

class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;

  // The picture's own size: for one read reduced, that of the file's picture.
  int Width() const override { return FOwnWidth ? FOwnWidth : FWidth; }
  int Height() const override { return FOwnHeight ? FOwnHeight : FHeight; }
  bool Empty() const override { return !FHandle; }
  // Reads a BMP file. "Bitmap image is not valid" when its first two bytes are not "BM" or
  // its headers do not describe the pixels it holds, a file of 0 bytes included.
  void LoadFromFile(const TFilePath& fileName) override;
  // Reads a BMP file for a preview of at most width x height pixels: of a picture larger than
  // that, only the rows and pixels of a sampling of the picture fitted into width x height (its
  // proportions kept) are read, row by row, and kept; the size stays the picture's own, and
  // drawing scales the sampling. (Run-length data, which cannot be read by rows, is read whole.)
  void LoadReducedFromFile(const TFilePath& fileName, int width, int height) override;
  void Draw(TCanvas& canvas, const RECT& rect) override;
  // Writes an uncompressed BMP at the bitmap's own depth (a colour table only at 8 bits per
  // pixel or fewer); an empty bitmap writes an empty file. The file is written beside the old
  // one and replaces it whole (TReplacingFile): "Cannot create file %s" when it cannot be made
  // or put in place, "Stream write error" when it cannot be written; the old file then stays.
  void SaveToFile(const TFilePath& fileName);

  // Makes the bitmap a white raster of this size in the display's pixel format (a
  // device-compatible bitmap); a width or height of 0 makes it empty.
  void SetDeviceSize(int width, int height);
  // Makes the bitmap a top-down DIB of 24 or 32 bits per pixel whose rows ScanLine gives;
  // its pixels are not initialised.
  void SetDibSize(int width, int height, int bitsPerPixel);
  // Row `row` (0 is the top) of a DIB.
  uint8_t* ScanLine(int row) const;

  HBITMAP Handle() const { return FHandle.Get(); }
  // Bits per pixel of the bitmap as stored (the display's depth for a device raster).
  int BitsPerPixel() const;
  // A canvas over the bitmap, made the first time it is asked for.
  TCanvas& Canvas();
  // Releases the pixels: the bitmap becomes empty.
  void Clear();

private:
  friend class TBmpFileBands;  // fills a DIB section of its own band by band

  // Takes the bitmap; for a DIB section, `topDown` tells the order of its rows in memory.
  void Adopt(UniqueHBitmap bitmap, int width, int height, bool topDown = false);
  void ReleaseCanvas();

  UniqueHBitmap FHandle;
  int FWidth = 0;  // of the raster
  int FHeight = 0;
  int FOwnWidth = 0;  // of the picture a reduced load sampled, else 0
  int FOwnHeight = 0;
  uint8_t* FBits = nullptr;  // a DIB's pixels, top row first when FStride > 0
  ptrdiff_t FStride = 0;
  UniqueMemoryDc FCanvasDc;
  HGDIOBJ FCanvasOldBitmap = nullptr;
  TCanvas FCanvas;
};

// The bits per pixel that a BMP file stores a raster of this depth in: its own, or 32 for a
// raster whose depth the format does not have.
int BmpDepthOfRaster(int bitsPerPixel);
