#pragma once
// An enhanced metafile, or a Windows metafile with the placeable header. Its size is its
// natural size in display pixels: from the frame of an enhanced metafile, from the bounding
// box and units per inch of a placeable one. It plays so that the frame (the bounding box)
// fills the rectangle it is drawn in.

#include <windows.h>

#include "win/graphics/Canvas.h"
#include "win/graphics/Graphic.h"
#include "win/system/FilePath.h"
#include "win/system/Handles.h"

class TMetafile : public TGraphic {
public:
  TMetafile();
  ~TMetafile() override;
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  bool Empty() const override { return !FEnhanced && !FWindows; }
  // "Metafile is not valid" for anything else, and for a metafile whose records fail the walk
  // of formats/EmfFormat.h or formats/WmfFormat.h (checked before the system sees any) or whose
  // natural size is not at least one pixel across and down.
  void LoadFromFile(const TFilePath& fileName) override;
  void Draw(TCanvas& canvas, const RECT& rect) override;

  bool Enhanced() const { return static_cast<bool>(FEnhanced); }

private:
  UniqueHEnhMetafile FEnhanced;
  UniqueHMetafile FWindows;
  RECT FBounds{};  // the placeable header's bounding box, in metafile units
  int FWidth = 0;
  int FHeight = 0;
};
