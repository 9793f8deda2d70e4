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

// What a record draws, or how it changes the drawing: how the reach and the work follow it.
enum class TEmfDraw {
  Nothing,    // no drawing, no change to the mapping
  Lines32,    // lines or curves through points of 8 bytes with the pen (bounds, count,
              // points): a curve is no longer than the lines through its points
  Lines16,    // the same with points of 4 bytes
  LinesTo32,  // the same from the current position, leaving it at the last point
  LinesTo16,
  Polygon32,      // a polygon, filled and outlined
  Polygon16,      // the same with points of 4 bytes
  PolyLines32,    // several figures of lines (bounds, figures, points, counts, points)
  PolyLines16,    // the same with points of 4 bytes
  PolyPolygon32,  // several polygons, filled and outlined
  PolyPolygon16,  // the same with points of 4 bytes
  PolyDraw32,     // lines and curves through points of 8 bytes, a type byte each
  PolyDraw16,     // the same with points of 4 bytes
  Shape,          // a box outlined with the pen and filled (left, top, right, bottom at 8)
  Arc,            // an arc of a box, outlined only
  ArcTo,          // the same, with a line from the current position and leaving it there
  AngleArc,       // a centre and a radius, with a line from the current position
  MoveTo,         // the current position
  LineTo,         // a line from the current position
  Pixel,          // a point without the pen
  Text,           // text from a reference point
  RegionFill,     // region data with a brush
  RegionFrame,    // region data with a brush and a stroke size
  RegionPaint,    // region data alone
  Blt,            // a destination and its size
  StretchDib,     // the same, its size further on
  DibToDevice,    // a bitmap's pixels one to one on the device
  Gradient,       // vertices
  BeginPath,      // the path records
  EndPath,
  AbortPath,
  FillPath,
  ClipPath,
  StrokePath,
  StrokeAndFillPath,
  WidenPath,
  WindowExt,  // the mapping
  WindowOrg,
  ViewportExt,
  ViewportOrg,
  MapMode,
  ScaleViewportExt,
  ScaleWindowExt,
  Save,
  Restore,
  WorldTransform,
  ModifyWorldTransform,
  Layout,
  Pen,  // the objects: their reach, and a pen's work
  ExtPen,
  Font,
  Object,
  Select,
};

struct TEmfRecordKind {
  uint32_t Type;
  const char* Name;
  uint32_t MinSize;
  TEmfCheck Check;
  TEmfDraw Draw;
};

// Every kind of record that goes to the player: its name, the size of its fixed part, the
// check of its structure, and what it draws.
constexpr auto kEmfRecordKinds = std::to_array<TEmfRecordKind>({
    {2, "POLYBEZIER", 28, TEmfCheck::Points32, TEmfDraw::Lines32},
    {3, "POLYGON", 28, TEmfCheck::Points32, TEmfDraw::Polygon32},
    {4, "POLYLINE", 28, TEmfCheck::Points32, TEmfDraw::Lines32},
    {5, "POLYBEZIERTO", 28, TEmfCheck::Points32, TEmfDraw::LinesTo32},
    {6, "POLYLINETO", 28, TEmfCheck::Points32, TEmfDraw::LinesTo32},
    {7, "POLYPOLYLINE", 32, TEmfCheck::PolyPoints32, TEmfDraw::PolyLines32},
    {8, "POLYPOLYGON", 32, TEmfCheck::PolyPoints32, TEmfDraw::PolyPolygon32},
    {9, "SETWINDOWEXTEX", 16, TEmfCheck::Fixed, TEmfDraw::WindowExt},
    {10, "SETWINDOWORGEX", 16, TEmfCheck::Fixed, TEmfDraw::WindowOrg},
    {11, "SETVIEWPORTEXTEX", 16, TEmfCheck::Fixed, TEmfDraw::ViewportExt},
    {12, "SETVIEWPORTORGEX", 16, TEmfCheck::Fixed, TEmfDraw::ViewportOrg},
    {13, "SETBRUSHORGEX", 16, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {14, "EOF", 20, TEmfCheck::End, TEmfDraw::Nothing},
    {15, "SETPIXELV", 20, TEmfCheck::Fixed, TEmfDraw::Pixel},
    {16, "SETMAPPERFLAGS", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {17, "SETMAPMODE", 12, TEmfCheck::Fixed, TEmfDraw::MapMode},
    {18, "SETBKMODE", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {19, "SETPOLYFILLMODE", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {20, "SETROP2", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {21, "SETSTRETCHBLTMODE", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {22, "SETTEXTALIGN", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {23, "SETCOLORADJUSTMENT", 32, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {24, "SETTEXTCOLOR", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {25, "SETBKCOLOR", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {26, "OFFSETCLIPRGN", 16, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {27, "MOVETOEX", 16, TEmfCheck::Fixed, TEmfDraw::MoveTo},
    {28, "SETMETARGN", 8, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {29, "EXCLUDECLIPRECT", 24, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {30, "INTERSECTCLIPRECT", 24, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {31, "SCALEVIEWPORTEXTEX", 24, TEmfCheck::Fixed, TEmfDraw::ScaleViewportExt},
    {32, "SCALEWINDOWEXTEX", 24, TEmfCheck::Fixed, TEmfDraw::ScaleWindowExt},
    {33, "SAVEDC", 8, TEmfCheck::Fixed, TEmfDraw::Save},
    {34, "RESTOREDC", 12, TEmfCheck::Fixed, TEmfDraw::Restore},
    {35, "SETWORLDTRANSFORM", 32, TEmfCheck::Fixed, TEmfDraw::WorldTransform},
    {36, "MODIFYWORLDTRANSFORM", 36, TEmfCheck::Fixed, TEmfDraw::ModifyWorldTransform},
    {37, "SELECTOBJECT", 12, TEmfCheck::SelectObject, TEmfDraw::Select},
    {38, "CREATEPEN", 28, TEmfCheck::NewObject, TEmfDraw::Pen},
    {39, "CREATEBRUSHINDIRECT", 24, TEmfCheck::NewBrush, TEmfDraw::Object},
    {40, "DELETEOBJECT", 12, TEmfCheck::DeleteObject, TEmfDraw::Nothing},
    {41, "ANGLEARC", 28, TEmfCheck::Fixed, TEmfDraw::AngleArc},
    {42, "ELLIPSE", 24, TEmfCheck::Fixed, TEmfDraw::Shape},
    {43, "RECTANGLE", 24, TEmfCheck::Fixed, TEmfDraw::Shape},
    {44, "ROUNDRECT", 32, TEmfCheck::Fixed, TEmfDraw::Shape},
    {45, "ARC", 40, TEmfCheck::Fixed, TEmfDraw::Arc},
    {46, "CHORD", 40, TEmfCheck::Fixed, TEmfDraw::Shape},
    {47, "PIE", 40, TEmfCheck::Fixed, TEmfDraw::Shape},
    {48, "SELECTPALETTE", 12, TEmfCheck::SelectObject, TEmfDraw::Nothing},
    {49, "CREATEPALETTE", 16, TEmfCheck::NewPalette, TEmfDraw::Object},
    {50, "SETPALETTEENTRIES", 20, TEmfCheck::PaletteEntries, TEmfDraw::Nothing},
    {51, "RESIZEPALETTE", 16, TEmfCheck::PaletteResize, TEmfDraw::Nothing},
    {52, "REALIZEPALETTE", 8, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {53, "EXTFLOODFILL", 24, TEmfCheck::Fixed, TEmfDraw::Pixel},
    {54, "LINETO", 16, TEmfCheck::Fixed, TEmfDraw::LineTo},
    {55, "ARCTO", 40, TEmfCheck::Fixed, TEmfDraw::ArcTo},
    {56, "POLYDRAW", 28, TEmfCheck::PolyDraw32, TEmfDraw::PolyDraw32},
    {57, "SETARCDIRECTION", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {58, "SETMITERLIMIT", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {59, "BEGINPATH", 8, TEmfCheck::Fixed, TEmfDraw::BeginPath},
    {60, "ENDPATH", 8, TEmfCheck::Fixed, TEmfDraw::EndPath},
    {61, "CLOSEFIGURE", 8, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {62, "FILLPATH", 24, TEmfCheck::Fixed, TEmfDraw::FillPath},
    {63, "STROKEANDFILLPATH", 24, TEmfCheck::Fixed, TEmfDraw::StrokeAndFillPath},
    {64, "STROKEPATH", 24, TEmfCheck::Fixed, TEmfDraw::StrokePath},
    {65, "FLATTENPATH", 8, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {66, "WIDENPATH", 8, TEmfCheck::Fixed, TEmfDraw::WidenPath},
    {67, "SELECTCLIPPATH", 12, TEmfCheck::Fixed, TEmfDraw::ClipPath},
    {68, "ABORTPATH", 8, TEmfCheck::Fixed, TEmfDraw::AbortPath},
    {70, "GDICOMMENT", 12, TEmfCheck::Comment, TEmfDraw::Nothing},
    {71, "FILLRGN", 32, TEmfCheck::RegionFill, TEmfDraw::RegionFill},
    {72, "FRAMERGN", 40, TEmfCheck::RegionFrame, TEmfDraw::RegionFrame},
    {73, "INVERTRGN", 28, TEmfCheck::RegionPaint, TEmfDraw::RegionPaint},
    {74, "PAINTRGN", 28, TEmfCheck::RegionPaint, TEmfDraw::RegionPaint},
    {75, "EXTSELECTCLIPRGN", 16, TEmfCheck::RegionClip, TEmfDraw::Nothing},
    {76, "BITBLT", 100, TEmfCheck::Blt, TEmfDraw::Blt},
    {77, "STRETCHBLT", 108, TEmfCheck::Blt, TEmfDraw::Blt},
    {80, "SETDIBITSTODEVICE", 76, TEmfCheck::DibToDevice, TEmfDraw::DibToDevice},
    {81, "STRETCHDIBITS", 80, TEmfCheck::StretchDib, TEmfDraw::StretchDib},
    {82, "EXTCREATEFONTINDIRECTW", 104, TEmfCheck::NewFont, TEmfDraw::Font},
    {83, "EXTTEXTOUTA", 76, TEmfCheck::Text8, TEmfDraw::Text},
    {84, "EXTTEXTOUTW", 76, TEmfCheck::Text16, TEmfDraw::Text},
    {85, "POLYBEZIER16", 28, TEmfCheck::Points16, TEmfDraw::Lines16},
    {86, "POLYGON16", 28, TEmfCheck::Points16, TEmfDraw::Polygon16},
    {87, "POLYLINE16", 28, TEmfCheck::Points16, TEmfDraw::Lines16},
    {88, "POLYBEZIERTO16", 28, TEmfCheck::Points16, TEmfDraw::LinesTo16},
    {89, "POLYLINETO16", 28, TEmfCheck::Points16, TEmfDraw::LinesTo16},
    {90, "POLYPOLYLINE16", 32, TEmfCheck::PolyPoints16, TEmfDraw::PolyLines16},
    {91, "POLYPOLYGON16", 32, TEmfCheck::PolyPoints16, TEmfDraw::PolyPolygon16},
    {92, "POLYDRAW16", 28, TEmfCheck::PolyDraw16, TEmfDraw::PolyDraw16},
    {93, "CREATEMONOBRUSH", 32, TEmfCheck::NewDibBrush, TEmfDraw::Object},
    {94, "CREATEDIBPATTERNBRUSHPT", 32, TEmfCheck::NewDibBrush, TEmfDraw::Object},
    {95, "EXTCREATEPEN", 52, TEmfCheck::NewPen, TEmfDraw::ExtPen},
    {98, "SETICMMODE", 12, TEmfCheck::Fixed, TEmfDraw::Nothing},
    {114, "ALPHABLEND", 108, TEmfCheck::Blt, TEmfDraw::Blt},
    {115, "SETLAYOUT", 12, TEmfCheck::Fixed, TEmfDraw::Layout},
    {116, "TRANSPARENTBLT", 108, TEmfCheck::Blt, TEmfDraw::Blt},
    {118, "GRADIENTFILL", 36, TEmfCheck::Gradient, TEmfDraw::Gradient},
});

const TEmfRecordKind* EmfRecordKindOf(uint32_t type) {
  for (const auto& kind : kEmfRecordKinds)
    if (kind.Type == type) return &kind;
  return nullptr;
}

constexpr uint32_t kStockObject = 0x80000000u;

struct TEmfPoint {
  double X, Y;
};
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

// The drawing of an enhanced metafile, followed record by record: which records draw where and
// what work they ask for, and which set the mapping. Every record has passed its walk first, so
// what is read here lies inside it.
class TEmfReach {
public:
  TEmfReach(const TReachBox& frame, double pixelsPerMmX, double pixelsPerMmY, double pixelsPerUnit, uint32_t bytes,
            uint32_t handles)
      : FReach(frame, pixelsPerMmX, pixelsPerMmY, pixelsPerUnit, bytes), FObjects(handles) {}

  bool Follows(const TEmfRecordKind& kind, const uint8_t* r) {
    auto at = [&](uint32_t offset) { return static_cast<double>(LeInt32(r + offset)); };
    switch (kind.Draw) {
      case TEmfDraw::Nothing:
        return true;
      case TEmfDraw::Lines32:
      case TEmfDraw::LinesTo32:
      case TEmfDraw::PolyDraw32:
        return Figures(r + 28, Le32(r + 24), 8, kind.Draw != TEmfDraw::Lines32, false);
      case TEmfDraw::Lines16:
      case TEmfDraw::LinesTo16:
      case TEmfDraw::PolyDraw16:
        return Figures(r + 28, Le32(r + 24), 4, kind.Draw != TEmfDraw::Lines16, false);
      case TEmfDraw::Polygon32:
        return Figures(r + 28, Le32(r + 24), 8, false, true);
      case TEmfDraw::Polygon16:
        return Figures(r + 28, Le32(r + 24), 4, false, true);
      case TEmfDraw::PolyLines32:
        return PolyFigures(r, 8, false);
      case TEmfDraw::PolyLines16:
        return PolyFigures(r, 4, false);
      case TEmfDraw::PolyPolygon32:
        return PolyFigures(r, 8, true);
      case TEmfDraw::PolyPolygon16:
        return PolyFigures(r, 4, true);
      case TEmfDraw::Shape:
        return FReach.BoxFigure(at(8), at(12), at(16), at(20)) && FReach.DrawShape(true, true);
      case TEmfDraw::Arc:
        return FReach.BoxFigure(at(8), at(12), at(16), at(20)) && FReach.DrawShape(true, false);
      case TEmfDraw::ArcTo:
        return LineFromCurrent(at(8), at(12)) && FReach.BoxFigure(at(8), at(12), at(16), at(20)) &&
               FReach.DrawShape(true, false);
      case TEmfDraw::AngleArc: {  // a centre and a radius
        const double radius = Le32(r + 16);
        return LineFromCurrent(at(8), at(12)) &&
               FReach.BoxFigure(at(8) - radius, at(12) - radius, at(8) + radius, at(12) + radius) &&
               FReach.DrawShape(true, false);
      }
      case TEmfDraw::MoveTo:
        if (!FReach.Fits(at(8), at(12), FReach.PenReach())) return false;
        FReach.MoveTo(at(8), at(12));
        return true;
      case TEmfDraw::LineTo:
        return LineFromCurrent(at(8), at(12));
      case TEmfDraw::Pixel:
        return FReach.Fits(at(8), at(12));
      case TEmfDraw::Text:
        return TextFits(r);
      case TEmfDraw::RegionFill:
        return RegionFits(r + 32, 0);
      case TEmfDraw::RegionFrame:  // with its stroke
        return RegionFits(r + 40, std::max(std::abs(at(32)), std::abs(at(36))));
      case TEmfDraw::RegionPaint:
        return RegionFits(r + 28, 0);
      case TEmfDraw::Blt:
        return FReach.BoxFits(at(24), at(28), at(24) + at(32), at(28) + at(36));
      case TEmfDraw::StretchDib:
        return FReach.BoxFits(at(24), at(28), at(24) + at(72), at(28) + at(76));
      case TEmfDraw::DibToDevice:
        return FReach.Fits(at(24), at(28), 0, std::max(std::abs(at(40)), std::abs(at(44))));
      case TEmfDraw::Gradient: {
        const uint32_t vertices = Le32(r + 24);
        for (uint32_t i = 0; i < vertices; ++i)
          if (!FReach.Fits(at(36 + 16 * i), at(40 + 16 * i))) return false;
        return true;
      }
      case TEmfDraw::BeginPath:
        FReach.BeginPath();
        return true;
      case TEmfDraw::EndPath:
        FReach.EndPath();
        return true;
      case TEmfDraw::AbortPath:
        FReach.AbortPath();
        return true;
      case TEmfDraw::FillPath:
      case TEmfDraw::ClipPath:
        return FReach.FillPath();
      // The path is stroked and widened with the pen selected then.
      case TEmfDraw::StrokePath:
        return FReach.DrawnFitsPen() && FReach.StrokePath();
      case TEmfDraw::StrokeAndFillPath:
        return FReach.DrawnFitsPen() && FReach.StrokeAndFillPath();
      case TEmfDraw::WidenPath:
        return FReach.DrawnFitsPen() && FReach.WidenPath();
      case TEmfDraw::WindowExt:
        return FReach.SetWindowExt(at(8), at(12));
      case TEmfDraw::WindowOrg:
        return FReach.SetWindowOrg(at(8), at(12));
      case TEmfDraw::ViewportExt:
        return FReach.SetViewportExt(at(8), at(12));
      case TEmfDraw::ViewportOrg:
        return FReach.SetViewportOrg(at(8), at(12));
      case TEmfDraw::MapMode:
        return FReach.SetMapMode(Le32(r + 8));
      case TEmfDraw::ScaleViewportExt:
        return FReach.ScaleViewportExt(at(8), at(12), at(16), at(20));
      case TEmfDraw::ScaleWindowExt:
        return FReach.ScaleWindowExt(at(8), at(12), at(16), at(20));
      case TEmfDraw::Save:
        return FReach.Save();
      case TEmfDraw::Restore:
        return FReach.Restore(LeInt32(r + 8));
      case TEmfDraw::WorldTransform:
        return FReach.SetWorldTransform(Transform(r + 8));
      case TEmfDraw::ModifyWorldTransform:
        return FReach.ModifyWorldTransform(Transform(r + 8), Le32(r + 32));
      case TEmfDraw::Layout:  // a mirrored layout turns the picture about a width not followed here
        return (Le32(r + 8) & 1) == 0;
      case TEmfDraw::Pen: {  // a LOGPEN: a style, then the width as a point; wider than 1, geometric
        const double width = std::abs(at(16));
        return MadePen(Le32(r + 8), width > 1, Le32(r + 12), width, nullptr, 0);
      }
      case TEmfDraw::ExtPen: {
        constexpr uint32_t kGeometric = 0x00010000, kTypeMask = 0x000F0000;
        return MadePen(Le32(r + 8), (Le32(r + 28) & kTypeMask) == kGeometric, Le32(r + 28), Le32(r + 32), r + 52,
                       Le32(r + 48));
      }
      case TEmfDraw::Font:  // its height and width
        return Made(Le32(r + 8), {TObjectKind::Font, std::max(std::abs(at(12)), std::abs(at(16))), {}});
      case TEmfDraw::Object:
        return Made(Le32(r + 8), {});
      case TEmfDraw::Select:
        return Selected(Le32(r + 8));
    }
    return false;
  }

private:
  enum class TObjectKind { Other, Pen, Font };
  struct TObject {
    TObjectKind Kind = TObjectKind::Other;
    double Reach = 0;  // a font's size
    TPenWork Pen;
  };

  static TEmfPoint PointAt(const uint8_t* points, uint64_t i, uint32_t pointSize) {
    const uint8_t* p = points + static_cast<size_t>(i) * pointSize;
    if (pointSize == 8) return {static_cast<double>(LeInt32(p)), static_cast<double>(LeInt32(p + 4))};
    return {static_cast<double>(static_cast<int16_t>(Le16(p))), static_cast<double>(static_cast<int16_t>(Le16(p + 2)))};
  }

  // One figure through `count` points, drawn with the pen, and filled when it is a polygon.
  bool Figures(const uint8_t* points, uint32_t count, uint32_t pointSize, bool fromCurrent, bool polygon) {
    FReach.BeginFigure(fromCurrent);
    for (uint32_t i = 0; i < count; ++i) {
      const TEmfPoint p = PointAt(points, i, pointSize);
      if (!FReach.FigurePoint(p.X, p.Y)) return false;
    }
    FReach.EndFigure(polygon);
    return FReach.DrawShape(true, polygon);
  }

  // Figures of the counts at 32, their points after the counts; points beyond the counts
  // are not drawn, but must fit as well.
  bool PolyFigures(const uint8_t* r, uint32_t pointSize, bool polygons) {
    const uint32_t figures = Le32(r + 24), total = Le32(r + 28);
    const uint8_t* points = r + 32 + 4ull * figures;
    uint64_t next = 0;
    for (uint32_t figure = 0; figure < figures; ++figure) {
      FReach.BeginFigure();
      for (const uint64_t end = next + Le32(r + 32 + 4ull * figure); next < end; ++next) {
        const TEmfPoint p = PointAt(points, next, pointSize);
        if (!FReach.FigurePoint(p.X, p.Y)) return false;
      }
      FReach.EndFigure(polygons);
    }
    for (; next < total; ++next) {
      const TEmfPoint p = PointAt(points, next, pointSize);
      if (!FReach.Fits(p.X, p.Y, FReach.PenReach())) return false;
    }
    return FReach.DrawShape(true, polygons);
  }

  bool LineFromCurrent(double x, double y) {
    FReach.BeginFigure(true);
    if (!FReach.FigurePoint(x, y)) return false;
    return FReach.DrawShape(true, false);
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

  bool Made(uint32_t handle, const TObject& object) {
    FObjects[handle] = object;
    return true;
  }

  // A pen of this style (its low bits; a user style has its own entries) and width. The style
  // entries of a user style go round; entries that add up to nothing never end a dash.
  bool MadePen(uint32_t handle, bool geometric, uint32_t style, double width, const uint8_t* entries, uint32_t count) {
    constexpr uint32_t kStyleMask = 0xF, kUserStyle = 7;
    // The dashes of the other styles, in pen widths: dash, dot, dash-dot, dash-dot-dot; no
    // fewer widths than the player's.
    constexpr double kStylePeriods[] = {3, 2, 5, 6};
    TPenWork pen{geometric, width, 0};
    const uint32_t kind = style & kStyleMask;
    if (kind >= 1 && kind <= 4) pen.DashPeriod = kStylePeriods[kind - 1] * std::max(width, 1.0);
    if (kind == kUserStyle && count) {
      for (uint32_t i = 0; i < count; ++i) pen.DashPeriod += Le32(entries + 4 * i);
      if (pen.DashPeriod == 0) return false;
    }
    return Made(handle, {TObjectKind::Pen, 0, pen});
  }

  bool Selected(uint32_t handle) {
    if (handle & kStockObject) {
      // The stock pens are a pixel wide; the stock fonts are of the device's own size.
      const uint32_t stock = handle & ~kStockObject;
      if ((stock >= 6 && stock <= 8) || stock == 19) FReach.SetPen({});
      if (stock >= 10 && stock <= 17 && stock != 15) FReach.SetFontReach(0);
      return true;
    }
    const TObject& object = FObjects[handle];
    if (object.Kind == TObjectKind::Pen) FReach.SetPen(object.Pen);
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
  // Drawn at its natural size, the frame's millimetres at 96 pixels per inch.
  const double pixelsPerUnit = 96 / 25.4 / std::min(pixelsPerMmX, pixelsPerMmY);
  TEmfReach reach(frame, pixelsPerMmX, pixelsPerMmY, pixelsPerUnit, bytes, Le16(data + 56));

  const TEmfWalk walk(Le16(data + 56));
  for (uint32_t offset = headerSize; offset < bytes;) {
    if (bytes - offset < 8) return std::nullopt;
    const uint8_t* record = data + offset;
    const uint32_t type = Le32(record), recordSize = Le32(record + 4);
    if (recordSize < 8 || recordSize % 4 || recordSize > bytes - offset) return std::nullopt;
    const TEmfRecordKind* kind = EmfRecordKindOf(type);
    if (!kind || !walk.RecordFits(*kind, record, recordSize) || !reach.Follows(*kind, record)) return std::nullopt;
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
