#pragma once
// JPEG pictures, read with libjpeg. Loading reads the file and its header (so the size is
// known at once); the pixels are decoded when they are needed, at full size with libjpeg's
// default, best-quality settings, in 32 bits per pixel on a display of that depth, else 24.
// Data that libjpeg rejects fails with "JPEG error #%d" and libjpeg's message code; its
// warnings are not shown.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/Graphics.h"

class TJPEGImage : public TGraphic {
public:
  TJPEGImage();
  ~TJPEGImage() override;

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  bool Empty() const override { return FData.empty(); }
  void LoadFromFile(const std::string& fileName) override;
  // Decodes the whole picture into its bitmap, unless that is done already.
  void DIBNeeded();
  // The decoded picture (decoding it first).
  TBitmap& Bitmap();
  // Drawn at its own size, the picture is decoded straight onto the canvas a band of rows at
  // a time, unless its bitmap is there already; so a large picture is never held twice.
  // Scaled, it is drawn from its bitmap. A picture whose data fails to decode raises once;
  // later draws leave the canvas as it is.
  void Draw(TCanvas& canvas, const RECT& rect) override;

private:
  void DrawDecoding(TCanvas& canvas, int x, int y);

  std::vector<uint8_t> FData;
  int FWidth = 0;
  int FHeight = 0;
  std::unique_ptr<TBitmap> FBitmap;
  bool FDecodeFailed = false;
};
