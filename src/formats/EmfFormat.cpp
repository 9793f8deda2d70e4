#include "formats/EmfFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "formats/BmpFormat.h"
#include "formats/ByteOrder.h"
#include "formats/DrawingReach.h"
#include "formats/MetafileRecords.h"

namespace {
// Whether [offset, offset + length) lies inside a record of `size` bytes.
bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

// A bitmap that a record carries: its header and colour table at `infoOffset` (`infoSize`
// bytes), its pixels at `bitsOffset` (`bitsSize` bytes), all inside the record.
bool RecordBitmapFits(const uint8_t* record, uint32_t size, uint32_t infoOffset, uint32_t infoSize, uint32_t bitsOffset,
                      uint32_t bitsSize, uint32_t usage) {
  if (usage > 1 || !Inside(infoOffset, infoSize, size) || !Inside(bitsOffset, bitsSize, size)) return false;
  const auto dib = CheckDibHeader(record + infoOffset, infoSize, usage == 1 ? 2 : 4);
  return dib && dib->PixelSize <= bitsSize;
}

enum class TEmfCheck {
  Fixed,           // only the size
  Points32,        // bounds, count, points of 8 bytes
  Points16,        // bounds, count, points of 4 bytes
  PolyPoints32,    // bounds, polygons, points, counts, points of 8 bytes
  PolyPoints16,    // the same with points of 4 bytes
  PolyDraw32,      // bounds, count, points of 8 bytes, a type byte each
  PolyDraw16,      // the same with points of 4 bytes
  NewObject,       // a handle index at 8 for the object made
  NewBrush,        // a new brush: a handle, and a style that carries no pointer
  NewPalette,      // a handle, then a palette of 4-byte entries
  NewFont,         // a handle and a whole LOGFONTW
  NewPen,          // a handle, a bitmap, a pen with its style entries
  NewDibBrush,     // a handle, usage and a bitmap
  SelectObject,    // a handle index or a stock object
  DeleteObject,    // a handle index
  PaletteEntries,  // a palette's handle, then entries
  PaletteResize,   // a palette's handle
  Text8,           // text of 1 byte a character
  Text16,          // text of 2 bytes a character
  Comment,         // a byte count and that many bytes
  RegionFill,      // region data with a brush
  RegionFrame,     // region data with a brush and a stroke size
  RegionPaint,     // region data alone
  RegionClip,      // region data and a mode
  Blt,             // a blit, with an optional source bitmap at 84
  StretchDib,      // a bitmap at 48
  DibToDevice,     // a bitmap at 48 and a range of scan lines
  Gradient,        // vertices and the shapes between them
  End,             // the end of the file
};

struct TEmfRecordKind {
  uint32_t Type;
  uint32_t MinSize;
  TEmfCheck Check;
};

// Every kind of record that goes to the player, with the size of its fixed part.
constexpr auto kEmfRecordKinds = std::to_array<TEmfRecordKind>({
    {2, 28, TEmfCheck::Points32},         // POLYBEZIER
    {3, 28, TEmfCheck::Points32},         // POLYGON
    {4, 28, TEmfCheck::Points32},         // POLYLINE
    {5, 28, TEmfCheck::Points32},         // POLYBEZIERTO
    {6, 28, TEmfCheck::Points32},         // POLYLINETO
    {7, 32, TEmfCheck::PolyPoints32},     // POLYPOLYLINE
    {8, 32, TEmfCheck::PolyPoints32},     // POLYPOLYGON
    {9, 16, TEmfCheck::Fixed},            // SETWINDOWEXTEX
    {10, 16, TEmfCheck::Fixed},           // SETWINDOWORGEX
    {11, 16, TEmfCheck::Fixed},           // SETVIEWPORTEXTEX
    {12, 16, TEmfCheck::Fixed},           // SETVIEWPORTORGEX
    {13, 16, TEmfCheck::Fixed},           // SETBRUSHORGEX
    {14, 20, TEmfCheck::End},             // EOF
    {15, 20, TEmfCheck::Fixed},           // SETPIXELV
    {16, 12, TEmfCheck::Fixed},           // SETMAPPERFLAGS
    {17, 12, TEmfCheck::Fixed},           // SETMAPMODE
    {18, 12, TEmfCheck::Fixed},           // SETBKMODE
    {19, 12, TEmfCheck::Fixed},           // SETPOLYFILLMODE
    {20, 12, TEmfCheck::Fixed},           // SETROP2
    {21, 12, TEmfCheck::Fixed},           // SETSTRETCHBLTMODE
    {22, 12, TEmfCheck::Fixed},           // SETTEXTALIGN
    {23, 32, TEmfCheck::Fixed},           // SETCOLORADJUSTMENT
    {24, 12, TEmfCheck::Fixed},           // SETTEXTCOLOR
    {25, 12, TEmfCheck::Fixed},           // SETBKCOLOR
    {26, 16, TEmfCheck::Fixed},           // OFFSETCLIPRGN
    {27, 16, TEmfCheck::Fixed},           // MOVETOEX
    {28, 8, TEmfCheck::Fixed},            // SETMETARGN
    {29, 24, TEmfCheck::Fixed},           // EXCLUDECLIPRECT
    {30, 24, TEmfCheck::Fixed},           // INTERSECTCLIPRECT
    {31, 24, TEmfCheck::Fixed},           // SCALEVIEWPORTEXTEX
    {32, 24, TEmfCheck::Fixed},           // SCALEWINDOWEXTEX
    {33, 8, TEmfCheck::Fixed},            // SAVEDC
    {34, 12, TEmfCheck::Fixed},           // RESTOREDC
    {35, 32, TEmfCheck::Fixed},           // SETWORLDTRANSFORM
    {36, 36, TEmfCheck::Fixed},           // MODIFYWORLDTRANSFORM
    {37, 12, TEmfCheck::SelectObject},    // SELECTOBJECT
    {38, 28, TEmfCheck::NewObject},       // CREATEPEN
    {39, 24, TEmfCheck::NewBrush},        // CREATEBRUSHINDIRECT
    {40, 12, TEmfCheck::DeleteObject},    // DELETEOBJECT
    {41, 28, TEmfCheck::Fixed},           // ANGLEARC
    {42, 24, TEmfCheck::Fixed},           // ELLIPSE
    {43, 24, TEmfCheck::Fixed},           // RECTANGLE
    {44, 32, TEmfCheck::Fixed},           // ROUNDRECT
    {45, 40, TEmfCheck::Fixed},           // ARC
    {46, 40, TEmfCheck::Fixed},           // CHORD
    {47, 40, TEmfCheck::Fixed},           // PIE
    {48, 12, TEmfCheck::SelectObject},    // SELECTPALETTE
    {49, 16, TEmfCheck::NewPalette},      // CREATEPALETTE
    {50, 20, TEmfCheck::PaletteEntries},  // SETPALETTEENTRIES
    {51, 16, TEmfCheck::PaletteResize},   // RESIZEPALETTE
    {52, 8, TEmfCheck::Fixed},            // REALIZEPALETTE
    {53, 24, TEmfCheck::Fixed},           // EXTFLOODFILL
    {54, 16, TEmfCheck::Fixed},           // LINETO
    {55, 40, TEmfCheck::Fixed},           // ARCTO
    {56, 28, TEmfCheck::PolyDraw32},      // POLYDRAW
    {57, 12, TEmfCheck::Fixed},           // SETARCDIRECTION
    {58, 12, TEmfCheck::Fixed},           // SETMITERLIMIT
    {59, 8, TEmfCheck::Fixed},            // BEGINPATH
    {60, 8, TEmfCheck::Fixed},            // ENDPATH
    {61, 8, TEmfCheck::Fixed},            // CLOSEFIGURE
    {62, 24, TEmfCheck::Fixed},           // FILLPATH
    {63, 24, TEmfCheck::Fixed},           // STROKEANDFILLPATH
    {64, 24, TEmfCheck::Fixed},           // STROKEPATH
    {65, 8, TEmfCheck::Fixed},            // FLATTENPATH
    {66, 8, TEmfCheck::Fixed},            // WIDENPATH
    {67, 12, TEmfCheck::Fixed},           // SELECTCLIPPATH
    {68, 8, TEmfCheck::Fixed},            // ABORTPATH
    {70, 12, TEmfCheck::Comment},         // GDICOMMENT
    {71, 32, TEmfCheck::RegionFill},      // FILLRGN
    {72, 40, TEmfCheck::RegionFrame},     // FRAMERGN
    {73, 28, TEmfCheck::RegionPaint},     // INVERTRGN
    {74, 28, TEmfCheck::RegionPaint},     // PAINTRGN
    {75, 16, TEmfCheck::RegionClip},      // EXTSELECTCLIPRGN
    {76, 100, TEmfCheck::Blt},            // BITBLT
    {77, 108, TEmfCheck::Blt},            // STRETCHBLT
    {80, 76, TEmfCheck::DibToDevice},     // SETDIBITSTODEVICE
    {81, 80, TEmfCheck::StretchDib},      // STRETCHDIBITS
    {82, 104, TEmfCheck::NewFont},        // EXTCREATEFONTINDIRECTW
    {83, 76, TEmfCheck::Text8},           // EXTTEXTOUTA
    {84, 76, TEmfCheck::Text16},          // EXTTEXTOUTW
    {85, 28, TEmfCheck::Points16},        // POLYBEZIER16
    {86, 28, TEmfCheck::Points16},        // POLYGON16
    {87, 28, TEmfCheck::Points16},        // POLYLINE16
    {88, 28, TEmfCheck::Points16},        // POLYBEZIERTO16
    {89, 28, TEmfCheck::Points16},        // POLYLINETO16
    {90, 32, TEmfCheck::PolyPoints16},    // POLYPOLYLINE16
    {91, 32, TEmfCheck::PolyPoints16},    // POLYPOLYGON16
    {92, 28, TEmfCheck::PolyDraw16},      // POLYDRAW16
    {93, 32, TEmfCheck::NewDibBrush},     // CREATEMONOBRUSH
    {94, 32, TEmfCheck::NewDibBrush},     // CREATEDIBPATTERNBRUSHPT
    {95, 52, TEmfCheck::NewPen},          // EXTCREATEPEN
    {98, 12, TEmfCheck::Fixed},           // SETICMMODE
    {114, 108, TEmfCheck::Blt},           // ALPHABLEND
    {115, 12, TEmfCheck::Fixed},          // SETLAYOUT
    {116, 108, TEmfCheck::Blt},           // TRANSPARENTBLT
    {118, 36, TEmfCheck::Gradient},       // GRADIENTFILL
});

const TEmfRecordKind* EmfRecordKindOf(uint32_t type) {
  for (const auto& kind : kEmfRecordKinds)
    if (kind.Type == type) return &kind;
  return nullptr;
}

constexpr uint32_t kStockObject = 0x80000000u;
constexpr uint32_t kLastStockObject = 19;  // DC_PEN

class TEmfWalk {
public:
  explicit TEmfWalk(uint32_t handles) : FHandles(handles) {}

  bool RecordFits(const TEmfRecordKind& kind, const uint8_t* r, uint32_t size) const {
    if (size < kind.MinSize) return false;
    switch (kind.Check) {
      case TEmfCheck::Fixed:
      case TEmfCheck::End:
        return true;
      case TEmfCheck::Points32:
        return Inside(28, 8ull * Le32(r + 24), size);
      case TEmfCheck::Points16:
        return Inside(28, 4ull * Le32(r + 24), size);
      case TEmfCheck::PolyPoints32:
        return PolyPointsFit(r, size, 8);
      case TEmfCheck::PolyPoints16:
        return PolyPointsFit(r, size, 4);
      case TEmfCheck::PolyDraw32:
        return Inside(28, 9ull * Le32(r + 24), size);
      case TEmfCheck::PolyDraw16:
        return Inside(28, 5ull * Le32(r + 24), size);
      case TEmfCheck::NewObject:
      case TEmfCheck::NewFont:
        return NewHandle(Le32(r + 8));
      case TEmfCheck::NewBrush:
        return NewHandle(Le32(r + 8)) && PlainBrushStyle(Le32(r + 12));
      case TEmfCheck::NewPalette:
        return NewHandle(Le32(r + 8)) && Inside(16, 4ull * Le16(r + 14), size);
      case TEmfCheck::NewPen:
        return NewHandle(Le32(r + 8)) && PlainBrushStyle(Le32(r + 36)) && Inside(52, 4ull * Le32(r + 48), size) &&
               (Le32(r + 16) == 0 ||
                RecordBitmapFits(r, size, Le32(r + 12), Le32(r + 16), Le32(r + 20), Le32(r + 24), 0));
      case TEmfCheck::NewDibBrush:
        return NewHandle(Le32(r + 8)) &&
               RecordBitmapFits(r, size, Le32(r + 16), Le32(r + 20), Le32(r + 24), Le32(r + 28), Le32(r + 12));
      case TEmfCheck::SelectObject:
        return SelectableHandle(Le32(r + 8));
      case TEmfCheck::DeleteObject:
        return NewHandle(Le32(r + 8));
      case TEmfCheck::PaletteEntries:
        return NewHandle(Le32(r + 8)) && Inside(20, 4ull * Le32(r + 16), size);
      case TEmfCheck::PaletteResize:
        return NewHandle(Le32(r + 8));
      case TEmfCheck::Text8:
        return TextFits(r, size, 1);
      case TEmfCheck::Text16:
        return TextFits(r, size, 2);
      case TEmfCheck::Comment:
        return Inside(12, Le32(r + 8), size);
      case TEmfCheck::RegionFill:
        return SelectableHandle(Le32(r + 28)) && RegionFits(r, size, 32, Le32(r + 24), false);
      case TEmfCheck::RegionFrame:
        return SelectableHandle(Le32(r + 28)) && RegionFits(r, size, 40, Le32(r + 24), false);
      case TEmfCheck::RegionPaint:
        return RegionFits(r, size, 28, Le32(r + 24), false);
      case TEmfCheck::RegionClip:
        return Le32(r + 12) >= 1 && Le32(r + 12) <= 5 && RegionFits(r, size, 16, Le32(r + 8), Le32(r + 12) == 5);
      case TEmfCheck::Blt:
        // A blit without a source bitmap only paints with the brush.
        return Le32(r + 88) == 0 ||
               RecordBitmapFits(r, size, Le32(r + 84), Le32(r + 88), Le32(r + 92), Le32(r + 96), Le32(r + 80));
      case TEmfCheck::StretchDib:
        return RecordBitmapFits(r, size, Le32(r + 48), Le32(r + 52), Le32(r + 56), Le32(r + 60), Le32(r + 64));
      case TEmfCheck::DibToDevice: {
        if (!RecordBitmapFits(r, size, Le32(r + 48), Le32(r + 52), Le32(r + 56), Le32(r + 60), Le32(r + 64)))
          return false;
        const auto dib = CheckDibHeader(r + Le32(r + 48), Le32(r + 52), Le32(r + 64) == 1 ? 2 : 4);
        return static_cast<uint64_t>(Le32(r + 68)) + Le32(r + 72) <= static_cast<uint64_t>(dib->Height);
      }
      case TEmfCheck::Gradient:
        return GradientFits(r, size);
    }
    return false;
  }

private:
  bool NewHandle(uint32_t index) const { return index >= 1 && index < FHandles; }
  bool SelectableHandle(uint32_t index) const {
    return (index & kStockObject) ? (index & ~kStockObject) <= kLastStockObject : NewHandle(index);
  }

  static bool PolyPointsFit(const uint8_t* r, uint32_t size, uint32_t pointSize) {
    const uint32_t polygons = Le32(r + 24), points = Le32(r + 28);
    if (!Inside(32, 4ull * polygons, size)) return false;
    uint64_t counted = 0;
    for (uint32_t i = 0; i < polygons; ++i) counted += Le32(r + 32 + 4 * i);
    return counted <= points && Inside(32 + 4ull * polygons, static_cast<uint64_t>(pointSize) * points, size);
  }

  static bool TextFits(const uint8_t* r, uint32_t size, uint32_t charSize) {
    constexpr uint32_t kEtoPdy = 0x2000;
    const uint32_t chars = Le32(r + 44), stringOffset = Le32(r + 48), options = Le32(r + 52), dxOffset = Le32(r + 72);
    if (!Inside(stringOffset, static_cast<uint64_t>(chars) * charSize, size)) return false;
    // The widths are read from their offset even when it is 0.
    return Inside(dxOffset, static_cast<uint64_t>(chars) * ((options & kEtoPdy) ? 8 : 4), size);
  }

  // Region data: a 32-byte header (its own size, type 1, the rectangle count, ...) and the
  // rectangles, `bytes` long at `offset`. A clip may have none, to reset the clipping.
  static bool RegionFits(const uint8_t* r, uint32_t size, uint32_t offset, uint32_t bytes, bool clipCopy) {
    if (!Inside(offset, bytes, size)) return false;
    if (bytes == 0) return clipCopy;
    if (bytes < 32) return false;
    const uint8_t* region = r + offset;
    return Le32(region) == 32 && Le32(region + 4) == 1 && Inside(32, 16ull * Le32(region + 8), bytes);
  }

  static bool GradientFits(const uint8_t* r, uint32_t size) {
    const uint32_t vertices = Le32(r + 24), shapes = Le32(r + 28), mode = Le32(r + 32);
    if (mode > 2) return false;
    const uint32_t corners = mode == 2 ? 3 : 2;
    const uint64_t shapesOffset = 36 + 16ull * vertices;
    if (!Inside(36, 16ull * vertices, size) || !Inside(shapesOffset, 4ull * corners * shapes, size)) return false;
    for (uint64_t i = 0; i < static_cast<uint64_t>(shapes) * corners; ++i)
      if (Le32(r + shapesOffset + 4 * i) >= vertices) return false;
    return true;
  }

  uint32_t FHandles;
};

// The drawing of an enhanced metafile, followed record by record: which records draw where,
// and which set the mapping. Every record has passed its walk first, so what is read here lies
// inside it.
class TEmfReach {
public:
  TEmfReach(const TReachBox& frame, double pixelsPerMmX, double pixelsPerMmY, uint32_t handles)
      : FReach(frame, pixelsPerMmX, pixelsPerMmY), FObjects(handles) {}

  bool Follows(uint32_t type, const uint8_t* r) {
    auto at = [&](uint32_t offset) { return static_cast<double>(LeInt32(r + offset)); };
    const double pen = FReach.PenReach();
    // Record types that share a check stand on one line.
    // clang-format off
    switch (type) {
      case 2: case 3: case 4: case 5: case 6:  // POLYBEZIER ... POLYLINETO
        return PointsFit(r + 28, Le32(r + 24), 8, pen);
      case 85: case 86: case 87: case 88: case 89:  // the same with 16-bit points
        return PointsFit(r + 28, Le32(r + 24), 4, pen);
      case 7: case 8:  // POLYPOLYLINE, POLYPOLYGON
        return PointsFit(r + 32 + 4ull * Le32(r + 24), Le32(r + 28), 8, pen);
      case 90: case 91:
        return PointsFit(r + 32 + 4ull * Le32(r + 24), Le32(r + 28), 4, pen);
      case 56:  // POLYDRAW
        return PointsFit(r + 28, Le32(r + 24), 8, pen);
      case 92:
        return PointsFit(r + 28, Le32(r + 24), 4, pen);
      case 42: case 43: case 44: case 45: case 46: case 47: case 55:  // ELLIPSE ... PIE, ARCTO: a box
        return FReach.BoxFits(at(8), at(12), at(16), at(20), pen);
      case 41: {  // ANGLEARC: a centre and a radius
        const double radius = Le32(r + 16);
        return FReach.BoxFits(at(8) - radius, at(12) - radius, at(8) + radius, at(12) + radius, pen);
      }
      case 27: case 54:  // MOVETOEX, LINETO
        return FReach.Fits(at(8), at(12), pen);
      case 15: case 53:  // SETPIXELV, EXTFLOODFILL
        return FReach.Fits(at(8), at(12));
      case 83: case 84:
        return TextFits(r);
      case 71:  // FILLRGN
        return RegionFits(r + 32, 0);
      case 72:  // FRAMERGN, with its stroke
        return RegionFits(r + 40, std::max(std::abs(at(32)), std::abs(at(36))));
      case 73: case 74:  // INVERTRGN, PAINTRGN
        return RegionFits(r + 28, 0);
      case 76: case 77: case 114: case 116:  // the blits: a destination and its size
        return FReach.BoxFits(at(24), at(28), at(24) + at(32), at(28) + at(36));
      case 81:  // STRETCHDIBITS
        return FReach.BoxFits(at(24), at(28), at(24) + at(72), at(28) + at(76));
      case 80:  // SETDIBITSTODEVICE: its pixels one to one on the device
        return FReach.Fits(at(24), at(28), 0, std::max(std::abs(at(40)), std::abs(at(44))));
      case 118: {  // GRADIENTFILL: its vertices
        const uint32_t vertices = Le32(r + 24);
        for (uint32_t i = 0; i < vertices; ++i)
          if (!FReach.Fits(at(36 + 16 * i), at(40 + 16 * i))) return false;
        return true;
      }
      case 63: case 64: case 66:  // STROKEANDFILLPATH, STROKEPATH, WIDENPATH: the path with the pen
        return FReach.DrawnFitsPen();
      case 9:
        return FReach.SetWindowExt(at(8), at(12));
      case 10:
        return FReach.SetWindowOrg(at(8), at(12));
      case 11:
        return FReach.SetViewportExt(at(8), at(12));
      case 12:
        return FReach.SetViewportOrg(at(8), at(12));
      case 17:
        return FReach.SetMapMode(Le32(r + 8));
      case 31:
        return FReach.ScaleViewportExt(at(8), at(12), at(16), at(20));
      case 32:
        return FReach.ScaleWindowExt(at(8), at(12), at(16), at(20));
      case 33:
        return FReach.Save();
      case 34:
        return FReach.Restore(LeInt32(r + 8));
      case 35:
        return FReach.SetWorldTransform(Transform(r + 8));
      case 36:
        return FReach.ModifyWorldTransform(Transform(r + 8), Le32(r + 32));
      case 115:  // SETLAYOUT: a mirrored layout turns the picture about a width not followed here
        return (Le32(r + 8) & 1) == 0;
      case 38:  // CREATEPEN: its width as a point
        return Made(Le32(r + 8), TObjectKind::Pen, std::abs(at(16)) / 2);
      case 95:  // EXTCREATEPEN
        return Made(Le32(r + 8), TObjectKind::Pen, Le32(r + 32) / 2.0);
      case 82:  // EXTCREATEFONTINDIRECTW: its height and width
        return Made(Le32(r + 8), TObjectKind::Font, std::max(std::abs(at(12)), std::abs(at(16))));
      case 39: case 49: case 93: case 94:  // brushes and palettes
        return Made(Le32(r + 8), TObjectKind::Other, 0);
      case 37:
        return Selected(Le32(r + 8));
    }
    // clang-format on
    return true;
  }

private:
  enum class TObjectKind { Other, Pen, Font };
  struct TObject {
    TObjectKind Kind = TObjectKind::Other;
    double Reach = 0;
  };

  bool PointsFit(const uint8_t* points, uint32_t count, uint32_t pointSize, double margin) {
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* p = points + static_cast<size_t>(i) * pointSize;
      const double x = pointSize == 8 ? LeInt32(p) : static_cast<int16_t>(Le16(p));
      const double y = pointSize == 8 ? LeInt32(p + 4) : static_cast<int16_t>(Le16(p + 2));
      if (!FReach.Fits(x, y, margin)) return false;
    }
    return true;
  }

  // Text from its reference point, as far as its font and its widths take it; the rectangle
  // it may fill or clip to.
  bool TextFits(const uint8_t* r) {
    constexpr uint32_t kOpaque = 2, kClipped = 4, kPdy = 0x2000;
    const uint32_t chars = Le32(r + 44), options = Le32(r + 52), widths = Le32(r + 72);
    double advance = 0;
    for (uint32_t i = 0; i < chars * ((options & kPdy) ? 2u : 1u); ++i)
      advance += std::abs(static_cast<double>(LeInt32(r + widths + 4 * i)));
    if ((options & (kOpaque | kClipped)) &&
        !FReach.BoxFits(LeInt32(r + 56), LeInt32(r + 60), LeInt32(r + 64), LeInt32(r + 68)))
      return false;
    return FReach.Fits(LeInt32(r + 36), LeInt32(r + 40), FReach.FontReach() + advance);
  }

  // Region data: its rectangles.
  bool RegionFits(const uint8_t* region, double margin) {
    const uint32_t rectangles = Le32(region + 8);
    for (uint32_t i = 0; i < rectangles; ++i) {
      const uint8_t* box = region + 32 + 16 * static_cast<size_t>(i);
      if (!FReach.BoxFits(LeInt32(box), LeInt32(box + 4), LeInt32(box + 8), LeInt32(box + 12), margin)) return false;
    }
    return true;
  }

  static double Float(const uint8_t* at) { return std::bit_cast<float>(Le32(at)); }
  static TAffine Transform(const uint8_t* at) {
    return {Float(at), Float(at + 4), Float(at + 8), Float(at + 12), Float(at + 16), Float(at + 20)};
  }

  bool Made(uint32_t handle, TObjectKind kind, double reach) {
    FObjects[handle] = {kind, reach};
    return true;
  }

  bool Selected(uint32_t handle) {
    if (handle & kStockObject) {
      // The stock pens are a pixel wide; the stock fonts are of the device's own size.
      const uint32_t stock = handle & ~kStockObject;
      if (stock >= 6 && stock <= 8) FReach.SetPenReach(0);
      if (stock == 19) FReach.SetPenReach(0);
      if (stock >= 10 && stock <= 17 && stock != 15) FReach.SetFontReach(0);
      return true;
    }
    const TObject& object = FObjects[handle];
    if (object.Kind == TObjectKind::Pen) FReach.SetPenReach(object.Reach);
    if (object.Kind == TObjectKind::Font) FReach.SetFontReach(object.Reach);
    return true;
  }

  TDrawingReach FReach;
  std::vector<TObject> FObjects;
};
}  // namespace

std::optional<TEnhancedMetafileInfo> CheckEnhancedMetafile(const uint8_t* data, size_t size) {
  constexpr uint32_t kHeaderRecord = 1, kEndRecord = 14, kSignature = 0x464D4520;  // " EMF"
  constexpr uint32_t kMinimumHeader = 88;
  if (size < kMinimumHeader || Le32(data) != kHeaderRecord || Le32(data + 40) != kSignature) return std::nullopt;
  const uint32_t headerSize = Le32(data + 4), bytes = Le32(data + 48);
  if (headerSize < kMinimumHeader || headerSize % 4 || bytes % 4 || bytes > size || headerSize > bytes)
    return std::nullopt;
  // The description (UTF-16) and the pixel format lie inside the header record.
  if (Le32(data + 60) && !Inside(Le32(data + 64), 2ull * Le32(data + 60), headerSize)) return std::nullopt;
  if (headerSize >= 100 && Le32(data + 88) && !Inside(Le32(data + 92), Le32(data + 88), headerSize))
    return std::nullopt;

  TEnhancedMetafileInfo info;
  info.FrameLeft = LeInt32(data + 24);
  info.FrameTop = LeInt32(data + 28);
  info.FrameRight = LeInt32(data + 32);
  info.FrameBottom = LeInt32(data + 36);
  constexpr int64_t kMaxExtent = std::numeric_limits<int32_t>::max();
  if (info.FrameRight <= info.FrameLeft || info.FrameBottom <= info.FrameTop ||
      static_cast<int64_t>(info.FrameRight) - info.FrameLeft > kMaxExtent ||
      static_cast<int64_t>(info.FrameBottom) - info.FrameTop > kMaxExtent)
    return std::nullopt;
  info.Bytes = bytes;

  // The frame in the device units of the reference device the records were drawn for.
  const int32_t devicePixelsX = LeInt32(data + 72), devicePixelsY = LeInt32(data + 76);
  const int32_t deviceMmX = LeInt32(data + 80), deviceMmY = LeInt32(data + 84);
  if (devicePixelsX <= 0 || devicePixelsY <= 0 || deviceMmX <= 0 || deviceMmY <= 0) return std::nullopt;
  const double pixelsPerMmX = static_cast<double>(devicePixelsX) / deviceMmX;
  const double pixelsPerMmY = static_cast<double>(devicePixelsY) / deviceMmY;
  const TReachBox frame{info.FrameLeft * pixelsPerMmX / 100, info.FrameTop * pixelsPerMmY / 100,
                        info.FrameRight * pixelsPerMmX / 100, info.FrameBottom * pixelsPerMmY / 100};
  TEmfReach reach(frame, pixelsPerMmX, pixelsPerMmY, Le16(data + 56));

  const TEmfWalk walk(Le16(data + 56));
  for (uint32_t offset = headerSize; offset < bytes;) {
    if (bytes - offset < 8) return std::nullopt;
    const uint8_t* record = data + offset;
    const uint32_t type = Le32(record), recordSize = Le32(record + 4);
    if (recordSize < 8 || recordSize % 4 || recordSize > bytes - offset) return std::nullopt;
    const TEmfRecordKind* kind = EmfRecordKindOf(type);
    if (!kind || !walk.RecordFits(*kind, record, recordSize) || !reach.Follows(type, record)) return std::nullopt;
    if (type == kEndRecord) {
      const uint32_t paletteEntries = Le32(record + 8);
      if (paletteEntries && !Inside(Le32(record + 12), 4ull * paletteEntries, recordSize - 4)) return std::nullopt;
      return offset + recordSize == bytes ? std::optional(info) : std::nullopt;
    }
    offset += recordSize;
  }
  return std::nullopt;
}

bool IsEnhancedMetafile(const uint8_t* data, size_t size) {
  constexpr uint32_t kHeaderRecord = 1, kSignature = 0x464D4520;  // " EMF"
  constexpr size_t kMinimumHeader = 88;
  return size >= kMinimumHeader && Le32(data) == kHeaderRecord && Le32(data + 4) >= kMinimumHeader &&
         Le32(data + 40) == kSignature;
}
