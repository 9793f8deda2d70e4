#pragma once
// JPEG pictures, read with libjpeg. Loading reads the file and its header (so the size is
// known at once); the pixels are decoded when they are needed, at full size with libjpeg's
// default, best-quality settings, in 32 bits per pixel on a display of that depth, else 24.
// Data that libjpeg rejects fails with "JPEG error #%d" and libjpeg's message code; its
// warnings are not shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/graphics/Bitmap.h"
#include "win/graphics/Canvas.h"
#include "win/graphics/Graphic.h"

class TJPEGImage : public TGraphic {
public:
  TJPEGImage();
  ~TJPEGImage() override;

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  bool Empty() const override { return FData.empty() && !FBitmap; }
  void LoadFromFile(const TFilePath& fileName) override;
  // Reads the file for a preview of about width x height pixels: the size is the picture's
  // own, from its header, but only a bitmap that still covers width x height is decoded and
  // kept (at the smallest of libjpeg's scales that covers it, then averaged down). The file is
  // read as it decodes, a buffer at a time, and never held whole.
  void LoadReducedFromFile(const TFilePath& fileName, int width, int height) override;
  // Decodes the whole picture into its bitmap, unless that is done already.
  void DIBNeeded();
  // The decoded picture (decoding it first).
  TBitmap& Bitmap();
  // Decodes the whole picture straight onto the canvas at its own size, a band of rows at a
  // time, and keeps nothing: for a picture drawn once, which is then never held twice.
  // (Drawn from its bitmap when that is decoded already.)
  void DecodeOnto(TCanvas& canvas, int x, int y);
  // Draws from its bitmap, decoding that the first time. A picture whose data fails to decode
  // raises once; later draws leave the canvas as it is.
  void Draw(TCanvas& canvas, const RECT& rect) override;

private:
  std::vector<uint8_t> FData;
  int FWidth = 0;
  int FHeight = 0;
  std::unique_ptr<TBitmap> FBitmap;
  bool FDecodeFailed = false;
};

// The bits per pixel that JPEG pictures are decoded in on this display: 32 on a display of
// that depth, else 24.
int JpegDecodedBitsPerPixel();

// A JPEG file decoded straight from disk, for a picture that is decoded once and never held
// whole, neither its file nor its pixels. Opening reads the header: "Cannot open file %s",
// or "JPEG error #%d".
class TJpegFileDecoder {
public:
  explicit TJpegFileDecoder(const TFilePath& fileName);
  ~TJpegFileDecoder();
  TJpegFileDecoder(const TJpegFileDecoder&) = delete;
  TJpegFileDecoder& operator=(const TJpegFileDecoder&) = delete;

  int Width() const;
  int Height() const;
  // Decodes at full size with libjpeg's default settings, top row first, in 24 or 32 bits per
  // pixel (the fourth byte 0): row `row` goes to rowAt(row), `Width()` pixels. Each time
  // `bandRows` rows are done, and at the end, flush(firstRow, rows) hands them on. A file that
  // cannot be read fails with "Stream read error".
  void Decode(int bitsPerPixel, int bandRows, const std::function<uint8_t*(int row)>& rowAt,
              const std::function<void(int firstRow, int rows)>& flush);

private:
  struct TState;
  std::unique_ptr<TState> FState;
};
