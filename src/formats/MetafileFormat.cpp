#include "formats/MetafileFormat.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "formats/BmpFormat.h"
#include "formats/ByteOrder.h"

namespace {
// Whether [offset, offset + length) lies inside a record of `size` bytes.
bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

// A bitmap that a record carries: its header and colour table at `infoOffset` (`infoSize`
// bytes), its pixels at `bitsOffset` (`bitsSize` bytes), all inside the record.
bool RecordBitmapFits(const uint8_t* record, uint32_t size, uint32_t infoOffset, uint32_t infoSize,
                      uint32_t bitsOffset, uint32_t bitsSize, uint32_t usage) {
  if (usage > 1 || !Inside(infoOffset, infoSize, size) || !Inside(bitsOffset, bitsSize, size)) return false;
  const auto dib = CheckDibHeader(record + infoOffset, infoSize, usage == 1 ? 2 : 4);
  return dib && dib->PixelSize <= bitsSize;
}

// ---- Enhanced metafiles -------------------------------------------------------------------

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

// Brush styles whose hatch field is a number, never a pointer or a handle: solid, null, hatched.
bool PlainBrushStyle(uint32_t style) { return style <= 2; }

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
               (Le32(r + 16) == 0 || RecordBitmapFits(r, size, Le32(r + 12), Le32(r + 16), Le32(r + 20),
                                                      Le32(r + 24), 0));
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

  const TEmfWalk walk(Le16(data + 56));
  for (uint32_t offset = headerSize; offset < bytes;) {
    if (bytes - offset < 8) return std::nullopt;
    const uint8_t* record = data + offset;
    const uint32_t type = Le32(record), recordSize = Le32(record + 4);
    if (recordSize < 8 || recordSize % 4 || recordSize > bytes - offset) return std::nullopt;
    const TEmfRecordKind* kind = EmfRecordKindOf(type);
    if (!kind || !walk.RecordFits(*kind, record, recordSize)) return std::nullopt;
    if (type == kEndRecord) {
      const uint32_t paletteEntries = Le32(record + 8);
      if (paletteEntries && !Inside(Le32(record + 12), 4ull * paletteEntries, recordSize - 4)) return std::nullopt;
      return offset + recordSize == bytes ? std::optional(info) : std::nullopt;
    }
    offset += recordSize;
  }
  return std::nullopt;
}

// ---- Windows metafiles --------------------------------------------------------------------

namespace {
enum class TWmfCheck {
  Fixed,         // only the number of parameter words
  End,           // the end of the file
  Points,        // a count, then points of 2 words
  PolyPolygon,   // a polygon count, the counts, then points of 2 words
  TextOut,       // a count, the string (padded to a word), then y and x
  ExtTextOut,    // y, x, count, options, an optional rectangle, the string, optional widths
  Escape,        // a function, a byte count and that many bytes
  SelectObject,  // an index into the object table
  DeleteObject,  // an index into the object table, freed
  NewObject,     // an object that takes the first free place in the table
  NewBrush,      // the same, a brush of a style that carries no pointer
  NewFont,       // the same, a LOGFONT whose face name ends inside the record
  NewPalette,    // the same, a palette: version, count, entries of 2 words
  NewDibBrush,   // the same, a style, usage and a packed bitmap
  DibBlt,        // a packed bitmap after the given words, or no bitmap at all
  StretchDib,    // usage at word 2, then a packed bitmap after the given words
  DibToDevice,   // usage, scan lines, then a packed bitmap after the given words
};

struct TWmfRecordKind {
  uint16_t Function;
  uint16_t MinWords;  // parameter words after the 3-word record header
  TWmfCheck Check;
};

constexpr auto kWmfRecordKinds = std::to_array<TWmfRecordKind>({
    {0x0000, 0, TWmfCheck::End},           // EOF
    {0x001E, 0, TWmfCheck::Fixed},         // SAVEDC
    {0x0035, 0, TWmfCheck::Fixed},         // REALIZEPALETTE
    {0x0102, 1, TWmfCheck::Fixed},         // SETBKMODE
    {0x0103, 1, TWmfCheck::Fixed},         // SETMAPMODE
    {0x0104, 1, TWmfCheck::Fixed},         // SETROP2
    {0x0105, 1, TWmfCheck::Fixed},         // SETRELABS
    {0x0106, 1, TWmfCheck::Fixed},         // SETPOLYFILLMODE
    {0x0107, 1, TWmfCheck::Fixed},         // SETSTRETCHBLTMODE
    {0x0108, 1, TWmfCheck::Fixed},         // SETTEXTCHAREXTRA
    {0x0127, 1, TWmfCheck::Fixed},         // RESTOREDC
    {0x012D, 1, TWmfCheck::SelectObject},  // SELECTOBJECT
    {0x012E, 1, TWmfCheck::Fixed},         // SETTEXTALIGN
    {0x0149, 2, TWmfCheck::Fixed},         // SETLAYOUT
    {0x01F0, 1, TWmfCheck::DeleteObject},  // DELETEOBJECT
    {0x0201, 2, TWmfCheck::Fixed},         // SETBKCOLOR
    {0x0209, 2, TWmfCheck::Fixed},         // SETTEXTCOLOR
    {0x020A, 2, TWmfCheck::Fixed},         // SETTEXTJUSTIFICATION
    {0x020B, 2, TWmfCheck::Fixed},         // SETWINDOWORG
    {0x020C, 2, TWmfCheck::Fixed},         // SETWINDOWEXT
    {0x020D, 2, TWmfCheck::Fixed},         // SETVIEWPORTORG
    {0x020E, 2, TWmfCheck::Fixed},         // SETVIEWPORTEXT
    {0x020F, 2, TWmfCheck::Fixed},         // OFFSETWINDOWORG
    {0x0211, 2, TWmfCheck::Fixed},         // OFFSETVIEWPORTORG
    {0x0213, 2, TWmfCheck::Fixed},         // LINETO
    {0x0214, 2, TWmfCheck::Fixed},         // MOVETO
    {0x0220, 2, TWmfCheck::Fixed},         // OFFSETCLIPRGN
    {0x0231, 2, TWmfCheck::Fixed},         // SETMAPPERFLAGS
    {0x0234, 1, TWmfCheck::SelectObject},  // SELECTPALETTE
    {0x0410, 4, TWmfCheck::Fixed},         // SCALEWINDOWEXT
    {0x0412, 4, TWmfCheck::Fixed},         // SCALEVIEWPORTEXT
    {0x0415, 4, TWmfCheck::Fixed},         // EXCLUDECLIPRECT
    {0x0416, 4, TWmfCheck::Fixed},         // INTERSECTCLIPRECT
    {0x0418, 4, TWmfCheck::Fixed},         // ELLIPSE
    {0x0419, 4, TWmfCheck::Fixed},         // FLOODFILL
    {0x041B, 4, TWmfCheck::Fixed},         // RECTANGLE
    {0x041F, 4, TWmfCheck::Fixed},         // SETPIXEL
    {0x0548, 5, TWmfCheck::Fixed},         // EXTFLOODFILL
    {0x061C, 6, TWmfCheck::Fixed},         // ROUNDRECT
    {0x061D, 6, TWmfCheck::Fixed},         // PATBLT
    {0x0817, 8, TWmfCheck::Fixed},         // ARC
    {0x081A, 8, TWmfCheck::Fixed},         // PIE
    {0x0830, 8, TWmfCheck::Fixed},         // CHORD
    {0x0324, 1, TWmfCheck::Points},        // POLYGON
    {0x0325, 1, TWmfCheck::Points},        // POLYLINE
    {0x0538, 1, TWmfCheck::PolyPolygon},   // POLYPOLYGON
    {0x0521, 1, TWmfCheck::TextOut},       // TEXTOUT
    {0x0A32, 4, TWmfCheck::ExtTextOut},    // EXTTEXTOUT
    {0x0626, 2, TWmfCheck::Escape},        // ESCAPE
    {0x02FA, 5, TWmfCheck::NewObject},     // CREATEPENINDIRECT
    {0x02FB, 9, TWmfCheck::NewFont},       // CREATEFONTINDIRECT
    {0x02FC, 4, TWmfCheck::NewBrush},      // CREATEBRUSHINDIRECT
    {0x00F7, 2, TWmfCheck::NewPalette},    // CREATEPALETTE
    {0x0142, 2, TWmfCheck::NewDibBrush},   // DIBCREATEPATTERNBRUSH
    {0x0940, 8, TWmfCheck::DibBlt},        // DIBBITBLT
    {0x0B41, 10, TWmfCheck::DibBlt},       // DIBSTRETCHBLT
    {0x0F43, 11, TWmfCheck::StretchDib},   // STRETCHDIB
    {0x0D33, 9, TWmfCheck::DibToDevice},   // SETDIBTODEV
});

const TWmfRecordKind* WmfRecordKindOf(uint32_t function) {
  for (const auto& kind : kWmfRecordKinds)
    if (kind.Function == function) return &kind;
  return nullptr;
}

// A packed bitmap that fills the rest of the record from `offset`.
bool PackedDibFits(const uint8_t* r, uint64_t size, uint64_t offset, uint32_t usage) {
  if (usage > 1 || offset > size) return false;
  const auto dib = CheckDibHeader(r + offset, static_cast<size_t>(size - offset), usage == 1 ? 2 : 4);
  return dib && dib->PixelSize <= size - offset - dib->HeaderAndTableSize;
}

class TWmfWalk {
public:
  explicit TWmfWalk(uint32_t objects) : FUsed(objects, false) {}

  // `r` is the record, `size` its bytes.
  bool RecordFits(const TWmfRecordKind& kind, const uint8_t* r, uint64_t size) {
    const uint64_t words = (size - 6) / 2;
    if (words < kind.MinWords) return false;
    auto word = [&](uint64_t i) { return Le16(r + 6 + 2 * i); };
    switch (kind.Check) {
      case TWmfCheck::Fixed:
      case TWmfCheck::End:
        return true;
      case TWmfCheck::Points:
        return 1 + 2ull * word(0) <= words;
      case TWmfCheck::PolyPolygon: {
        const uint32_t polygons = word(0);
        if (1ull + polygons > words) return false;
        uint64_t points = 0;
        for (uint32_t i = 0; i < polygons; ++i) points += word(1 + i);
        return 1 + polygons + 2 * points <= words;
      }
      case TWmfCheck::TextOut:
        return 1 + (word(0) + 1ull) / 2 + 2 <= words;
      case TWmfCheck::ExtTextOut: {
        constexpr uint32_t kOpaque = 2, kClipped = 4;
        const uint64_t rectWords = (word(3) & (kOpaque | kClipped)) ? 4 : 0;
        const uint64_t needed = 4 + rectWords + (word(2) + 1ull) / 2;
        // Words after the string are the widths, one a character.
        return needed <= words && (words == needed || words - needed >= word(2));
      }
      case TWmfCheck::Escape:
        return 2 + (word(1) + 1ull) / 2 <= words;
      case TWmfCheck::SelectObject:
        return word(0) < FUsed.size();
      case TWmfCheck::DeleteObject:
        if (word(0) >= FUsed.size()) return false;
        FUsed[word(0)] = false;
        return true;
      case TWmfCheck::NewObject:
        return TakeObject();
      case TWmfCheck::NewBrush:
        return PlainBrushStyle(word(0)) && TakeObject();
      case TWmfCheck::NewFont: {
        // The face name (at byte 18 of the LOGFONT, at most 32 bytes) must end inside.
        const uint64_t faceStart = 6 + 18, faceEnd = std::min<uint64_t>(size, faceStart + 32);
        bool ended = faceEnd == faceStart + 32;
        for (uint64_t at = faceStart; at < faceEnd && !ended; ++at) ended = r[at] == 0;
        return ended && TakeObject();
      }
      case TWmfCheck::NewPalette:
        return 2 + 2ull * word(1) <= words && TakeObject();
      case TWmfCheck::NewDibBrush:
        return PackedDibFits(r, size, 6 + 4, word(1)) && TakeObject();
      case TWmfCheck::DibBlt:
        // The short form has no bitmap: one word more than the fixed part, no more.
        if (words == kind.MinWords + 1u) return true;
        return PackedDibFits(r, size, 6 + 2ull * kind.MinWords, 0);
      case TWmfCheck::StretchDib:
        return PackedDibFits(r, size, 6 + 2ull * kind.MinWords, word(2));
      case TWmfCheck::DibToDevice: {
        const uint64_t offset = 6 + 2ull * kind.MinWords;
        if (!PackedDibFits(r, size, offset, word(0))) return false;
        const auto dib = CheckDibHeader(r + offset, static_cast<size_t>(size - offset), word(0) == 1 ? 2 : 4);
        return static_cast<uint64_t>(word(1)) + word(2) <= static_cast<uint64_t>(dib->Height);
      }
    }
    return false;
  }

private:
  bool TakeObject() {
    for (size_t i = 0; i < FUsed.size(); ++i)
      if (!FUsed[i]) {
        FUsed[i] = true;
        return true;
      }
    return false;
  }

  std::vector<bool> FUsed;
};
}  // namespace

std::optional<size_t> CheckWindowsMetafile(const uint8_t* data, size_t size) {
  constexpr size_t kHeaderSize = 18;
  if (size < kHeaderSize) return std::nullopt;
  const uint32_t type = Le16(data), headerWords = Le16(data + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return std::nullopt;
  const uint64_t bytes = 2ull * Le32(data + 6);
  if (bytes < kHeaderSize + 6 || bytes > size) return std::nullopt;

  TWmfWalk walk(Le16(data + 10));
  for (uint64_t offset = kHeaderSize; offset + 6 <= bytes;) {
    const uint8_t* record = data + offset;
    const uint64_t recordSize = 2ull * Le32(record);
    const uint32_t function = Le16(record + 4);
    if (recordSize < 6 || recordSize > bytes - offset) return std::nullopt;
    const TWmfRecordKind* kind = WmfRecordKindOf(function);
    if (!kind || !walk.RecordFits(*kind, record, recordSize)) return std::nullopt;
    if (function == 0) return offset + recordSize == bytes ? std::optional<size_t>(bytes) : std::nullopt;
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

std::optional<TPlaceableHeader> ParsePlaceableHeader(const uint8_t* data, size_t size) {
  constexpr uint32_t kKey = 0x9AC6CDD7;
  constexpr size_t kMetaHeaderSize = 18;
  if (size < kPlaceableHeaderSize + kMetaHeaderSize || Le32(data) != kKey) return std::nullopt;
  uint32_t checksum = 0;
  for (size_t word = 0; word < 10; ++word) checksum ^= Le16(data + 2 * word);
  if (checksum != Le16(data + 20)) return std::nullopt;
  TPlaceableHeader header;
  header.Left = static_cast<int16_t>(Le16(data + 6));
  header.Top = static_cast<int16_t>(Le16(data + 8));
  header.Right = static_cast<int16_t>(Le16(data + 10));
  header.Bottom = static_cast<int16_t>(Le16(data + 12));
  header.Inch = static_cast<uint16_t>(Le16(data + 14));
  if (header.Inch == 0 || header.Left == header.Right || header.Top == header.Bottom) return std::nullopt;
  // The Windows metafile's own header: type 1 (memory) or 2 (disk), nine words long.
  const uint8_t* meta = data + kPlaceableHeaderSize;
  const uint32_t type = Le16(meta), headerWords = Le16(meta + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return std::nullopt;
  return header;
}
