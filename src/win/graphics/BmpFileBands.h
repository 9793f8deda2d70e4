#pragma once
// A BMP file read a band of rows at a time, for a picture that is drawn once and never held
// whole. (Run-length data, which cannot be cut into bands, is unpacked whole.)

#include <windows.h>

#include <cstdint>
#include <memory>

#include "win/system/FilePath.h"

class TBmpFileBands {
public:
  // Reads the headers: "Cannot open file %s", "Bitmap image is not valid" (a file of 0 bytes,
  // a picture of no pixels too).
  explicit TBmpFileBands(const TFilePath& fileName);
  ~TBmpFileBands();
  TBmpFileBands(const TBmpFileBands&) = delete;
  TBmpFileBands& operator=(const TBmpFileBands&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Where rows [firstRow, firstRow + rows) of the picture (0 is the top row) can be copied
  // from: a DC whose raster holds them from row `Top` down, at the file's own depth.
  struct TSource {
    HDC Dc;
    int Top;
  };
  TSource Band(int firstRow, int rows);

  // Whether ReadRows32 can give the rows: uncompressed rows of any depth but 16 bits per pixel.
  bool WidensTo32() const;
  // Rows [firstRow, firstRow + rows) at 32 bits per pixel, as a raster of a 32-bit display
  // would hold them (formats/BmpFormat.h: WidenBmpRowTo32), bottom row first, without
  // padding: as a work bitmap of the picture's width stores them.
  void ReadRows32(int firstRow, int rows, uint8_t* target);

private:
  struct TState;
  std::unique_ptr<TState> FState;
  int FWidth = 0;
  int FHeight = 0;
};
