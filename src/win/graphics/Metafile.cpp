// Metafiles: enhanced metafiles, and Windows metafiles with the placeable header.

#include <cstdlib>
#include <vector>

#include "base/Exceptions.h"
#include "formats/EmfFormat.h"
#include "formats/WmfFormat.h"
#include "win/graphics/Metafile.h"
#include "win/system/Files.h"

namespace {
[[noreturn]] void InvalidMetafile() { throw EInvalidImage("Metafile is not valid"); }

// Pixels per inch of the display, across and down.
SIZE DisplayPixelsPerInch() {
  UniqueWindowDc screen(nullptr);
  return {GetDeviceCaps(screen.Get(), LOGPIXELSX), GetDeviceCaps(screen.Get(), LOGPIXELSY)};
}

// Hundredths of a millimetre to display pixels.
int HimetricToPixels(LONG extent, int pixelsPerInch) { return MulDiv(extent, pixelsPerInch, 2540); }
}  // namespace

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

void TMetafile::LoadFromFile(const TFilePath& fileName) {
  const std::vector<uint8_t> bytes = ReadWholeFile(fileName);
  const SIZE dpi = DisplayPixelsPerInch();
  if (IsEnhancedMetafile(bytes.data(), bytes.size())) {
    // Every record is checked before the system sees any: its player trusts them all.
    const auto checked = CheckEnhancedMetafile(bytes.data(), bytes.size());
    if (!checked) InvalidMetafile();
    const int width = HimetricToPixels(checked->FrameRight - checked->FrameLeft, dpi.cx);
    const int height = HimetricToPixels(checked->FrameBottom - checked->FrameTop, dpi.cy);
    if (width <= 0 || height <= 0) InvalidMetafile();
    UniqueHEnhMetafile metafile(SetEnhMetaFileBits(checked->Bytes, bytes.data()));
    if (!metafile) InvalidMetafile();
    FWindows.Reset();
    FEnhanced = std::move(metafile);
    FWidth = width;
    FHeight = height;
  } else if (const auto placeable = ParsePlaceableHeader(bytes.data(), bytes.size())) {
    const auto checked =
        CheckWindowsMetafile(bytes.data() + kPlaceableHeaderSize, bytes.size() - kPlaceableHeaderSize, *placeable);
    if (!checked) InvalidMetafile();
    const int width = MulDiv(std::abs(placeable->Right - placeable->Left), dpi.cx, placeable->Inch);
    const int height = MulDiv(std::abs(placeable->Bottom - placeable->Top), dpi.cy, placeable->Inch);
    if (width <= 0 || height <= 0) InvalidMetafile();
    UniqueHMetafile metafile(SetMetaFileBitsEx(static_cast<UINT>(*checked), bytes.data() + kPlaceableHeaderSize));
    if (!metafile) InvalidMetafile();
    FEnhanced.Reset();
    FWindows = std::move(metafile);
    FBounds = {placeable->Left, placeable->Top, placeable->Right, placeable->Bottom};
    FWidth = width;
    FHeight = height;
  } else {
    InvalidMetafile();
  }
  Changed();
}

void TMetafile::Draw(TCanvas& canvas, const RECT& rect) {
  HDC dc = canvas.Handle();
  if (FEnhanced) {
    PlayEnhMetaFile(dc, FEnhanced.Get(), &rect);
  } else if (FWindows) {
    // The bounding box is mapped onto the rectangle; records of the metafile that set the
    // window themselves still take effect.
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, FBounds.left, FBounds.top, nullptr);
    SetWindowExtEx(dc, FBounds.right - FBounds.left, FBounds.bottom - FBounds.top, nullptr);
    SetViewportOrgEx(dc, rect.left, rect.top, nullptr);
    SetViewportExtEx(dc, rect.right - rect.left, rect.bottom - rect.top, nullptr);
    PlayMetaFile(dc, FWindows.Get());
    RestoreDC(dc, saved);
  }
}
