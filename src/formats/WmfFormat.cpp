#include "formats/WmfFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "formats/BmpFormat.h"
#include "formats/ByteOrder.h"
#include "formats/DrawingReach.h"
#include "formats/MetafileRecords.h"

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

// What a record draws, or how it changes the drawing: how the reach and the work follow it.
// The words of points and boxes come y before x, the last first.
enum class TWmfDraw {
  Nothing,       // no drawing, no change to the mapping
  LineTo,        // a line from the current position (y, x)
  MoveTo,        // the current position (y, x)
  Box,           // a box outlined with the pen and filled (bottom, right, top, left)
  RoundRect,     // the corners' size, then the box
  Arc,           // two radial points, then the box, outlined only
  ArcShape,      // the same, filled
  Pixel,         // a colour, y, x
  ExtFloodFill,  // a mode, a colour, y, x
  PatBlt,        // an operation, height, width, y, x
  Polygon,       // a count, then points: filled and outlined
  Polyline,      // a count, then points: outlined
  PolyPolygon,   // the polygons' counts, then their points
  TextOut,       // a count, the string, y, x
  ExtTextOut,    // y, x, a count, options, a rectangle, the string, widths
  DibBitBlt,     // the destination: the short form has a word more before it
  DibStretchBlt,
  StretchDib,
  DibToDevice,  // its pixels one to one on the device
  MapMode,      // the mapping
  WindowOrg,
  WindowExt,
  OffsetWindowOrg,
  ScaleWindowExt,  // y denominator, y numerator, x denominator, x numerator
  Viewport,        // the viewport, in the device's pixels
  Save,
  Restore,
  Layout,
  Pen,  // the objects: their reach, and a pen's work
  Font,
  Object,
  Select,
  Delete,
};

struct TWmfRecordKind {
  uint16_t Function;
  const char* Name;
  uint16_t MinWords;  // parameter words after the 3-word record header
  TWmfCheck Check;
  TWmfDraw Draw;
};

// Every kind of record that goes to the player: its name, the words of its fixed part, the
// check of its structure, and what it draws.
constexpr auto kWmfRecordKinds = std::to_array<TWmfRecordKind>({
    {0x0000, "EOF", 0, TWmfCheck::End, TWmfDraw::Nothing},
    {0x001E, "SAVEDC", 0, TWmfCheck::Fixed, TWmfDraw::Save},
    {0x0035, "REALIZEPALETTE", 0, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0102, "SETBKMODE", 1, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0103, "SETMAPMODE", 1, TWmfCheck::Fixed, TWmfDraw::MapMode},
    {0x0104, "SETROP2", 1, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0105, "SETRELABS", 1, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0106, "SETPOLYFILLMODE", 1, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0107, "SETSTRETCHBLTMODE", 1, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0108, "SETTEXTCHAREXTRA", 1, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0127, "RESTOREDC", 1, TWmfCheck::Fixed, TWmfDraw::Restore},
    {0x012D, "SELECTOBJECT", 1, TWmfCheck::SelectObject, TWmfDraw::Select},
    {0x012E, "SETTEXTALIGN", 1, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0149, "SETLAYOUT", 2, TWmfCheck::Fixed, TWmfDraw::Layout},
    {0x01F0, "DELETEOBJECT", 1, TWmfCheck::DeleteObject, TWmfDraw::Delete},
    {0x0201, "SETBKCOLOR", 2, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0209, "SETTEXTCOLOR", 2, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x020A, "SETTEXTJUSTIFICATION", 2, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x020B, "SETWINDOWORG", 2, TWmfCheck::Fixed, TWmfDraw::WindowOrg},
    {0x020C, "SETWINDOWEXT", 2, TWmfCheck::Fixed, TWmfDraw::WindowExt},
    {0x020D, "SETVIEWPORTORG", 2, TWmfCheck::Fixed, TWmfDraw::Viewport},
    {0x020E, "SETVIEWPORTEXT", 2, TWmfCheck::Fixed, TWmfDraw::Viewport},
    {0x020F, "OFFSETWINDOWORG", 2, TWmfCheck::Fixed, TWmfDraw::OffsetWindowOrg},
    {0x0211, "OFFSETVIEWPORTORG", 2, TWmfCheck::Fixed, TWmfDraw::Viewport},
    {0x0213, "LINETO", 2, TWmfCheck::Fixed, TWmfDraw::LineTo},
    {0x0214, "MOVETO", 2, TWmfCheck::Fixed, TWmfDraw::MoveTo},
    {0x0220, "OFFSETCLIPRGN", 2, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0231, "SETMAPPERFLAGS", 2, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0234, "SELECTPALETTE", 1, TWmfCheck::SelectObject, TWmfDraw::Nothing},
    {0x0410, "SCALEWINDOWEXT", 4, TWmfCheck::Fixed, TWmfDraw::ScaleWindowExt},
    {0x0412, "SCALEVIEWPORTEXT", 4, TWmfCheck::Fixed, TWmfDraw::Viewport},
    {0x0415, "EXCLUDECLIPRECT", 4, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0416, "INTERSECTCLIPRECT", 4, TWmfCheck::Fixed, TWmfDraw::Nothing},
    {0x0418, "ELLIPSE", 4, TWmfCheck::Fixed, TWmfDraw::Box},
    {0x0419, "FLOODFILL", 4, TWmfCheck::Fixed, TWmfDraw::Pixel},
    {0x041B, "RECTANGLE", 4, TWmfCheck::Fixed, TWmfDraw::Box},
    {0x041F, "SETPIXEL", 4, TWmfCheck::Fixed, TWmfDraw::Pixel},
    {0x0548, "EXTFLOODFILL", 5, TWmfCheck::Fixed, TWmfDraw::ExtFloodFill},
    {0x061C, "ROUNDRECT", 6, TWmfCheck::Fixed, TWmfDraw::RoundRect},
    {0x061D, "PATBLT", 6, TWmfCheck::Fixed, TWmfDraw::PatBlt},
    {0x0817, "ARC", 8, TWmfCheck::Fixed, TWmfDraw::Arc},
    {0x081A, "PIE", 8, TWmfCheck::Fixed, TWmfDraw::ArcShape},
    {0x0830, "CHORD", 8, TWmfCheck::Fixed, TWmfDraw::ArcShape},
    {0x0324, "POLYGON", 1, TWmfCheck::Points, TWmfDraw::Polygon},
    {0x0325, "POLYLINE", 1, TWmfCheck::Points, TWmfDraw::Polyline},
    {0x0538, "POLYPOLYGON", 1, TWmfCheck::PolyPolygon, TWmfDraw::PolyPolygon},
    {0x0521, "TEXTOUT", 1, TWmfCheck::TextOut, TWmfDraw::TextOut},
    {0x0A32, "EXTTEXTOUT", 4, TWmfCheck::ExtTextOut, TWmfDraw::ExtTextOut},
    {0x0626, "ESCAPE", 2, TWmfCheck::Escape, TWmfDraw::Nothing},
    {0x02FA, "CREATEPENINDIRECT", 5, TWmfCheck::NewObject, TWmfDraw::Pen},
    {0x02FB, "CREATEFONTINDIRECT", 9, TWmfCheck::NewFont, TWmfDraw::Font},
    {0x02FC, "CREATEBRUSHINDIRECT", 4, TWmfCheck::NewBrush, TWmfDraw::Object},
    {0x00F7, "CREATEPALETTE", 2, TWmfCheck::NewPalette, TWmfDraw::Object},
    {0x0142, "DIBCREATEPATTERNBRUSH", 2, TWmfCheck::NewDibBrush, TWmfDraw::Object},
    {0x0940, "DIBBITBLT", 8, TWmfCheck::DibBlt, TWmfDraw::DibBitBlt},
    {0x0B41, "DIBSTRETCHBLT", 10, TWmfCheck::DibBlt, TWmfDraw::DibStretchBlt},
    {0x0F43, "STRETCHDIB", 11, TWmfCheck::StretchDib, TWmfDraw::StretchDib},
    {0x0D33, "SETDIBTODEV", 9, TWmfCheck::DibToDevice, TWmfDraw::DibToDevice},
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

// The drawing of a Windows metafile, followed record by record, in the units of its bounding
// box: it is played with its window on the box and the viewport on the rectangle drawn in, so
// a record that sets the viewport or a map mode of fixed units speaks of the device's pixels,
// which are not known here, and is refused. Every record has passed its walk first.
class TWmfReach {
public:
  // Drawn at its natural size: the box's units at 96 pixels per inch.
  TWmfReach(const TPlaceableHeader& box, uint64_t bytes, uint32_t objects)
      : FReach(Frame(box), 1, 1, 96.0 / std::max<uint16_t>(box.Inch, 1), static_cast<double>(bytes)),
        FObjects(objects) {
    FValid = FReach.SetMapMode(TDrawingReach::mmAnisotropic) && FReach.SetWindowOrg(box.Left, box.Top) &&
             FReach.SetWindowExt(box.Right - box.Left, box.Bottom - box.Top) &&
             FReach.SetViewportOrg(box.Left, box.Top) &&
             FReach.SetViewportExt(box.Right - box.Left, box.Bottom - box.Top);
  }

  bool Follows(const TWmfRecordKind& kind, const uint8_t* r, uint64_t size) {
    if (!FValid) return false;
    const uint64_t words = (size - 6) / 2;
    auto word = [&](uint64_t i) { return static_cast<double>(static_cast<int16_t>(Le16(r + 6 + 2 * i))); };
    switch (kind.Draw) {
      case TWmfDraw::Nothing:
        return true;
      case TWmfDraw::LineTo:
        FReach.BeginFigure(true);
        return FReach.FigurePoint(word(1), word(0)) && FReach.DrawShape(true, false);
      case TWmfDraw::MoveTo:
        if (!FReach.Fits(word(1), word(0), FReach.PenReach())) return false;
        FReach.MoveTo(word(1), word(0));
        return true;
      case TWmfDraw::Box:
        return FReach.BoxFigure(word(3), word(2), word(1), word(0)) && FReach.DrawShape(true, true);
      case TWmfDraw::RoundRect:
        return FReach.BoxFigure(word(5), word(4), word(3), word(2)) && FReach.DrawShape(true, true);
      case TWmfDraw::Arc:
        return FReach.BoxFigure(word(7), word(6), word(5), word(4)) && FReach.DrawShape(true, false);
      case TWmfDraw::ArcShape:
        return FReach.BoxFigure(word(7), word(6), word(5), word(4)) && FReach.DrawShape(true, true);
      case TWmfDraw::Pixel:
        return FReach.Fits(word(3), word(2));
      case TWmfDraw::ExtFloodFill:
        return FReach.Fits(word(4), word(3));
      case TWmfDraw::PatBlt:
        return FReach.BoxFits(word(5), word(4), word(5) + word(3), word(4) + word(2));
      case TWmfDraw::Polygon:
      case TWmfDraw::Polyline: {
        const bool polygon = kind.Draw == TWmfDraw::Polygon;
        FReach.BeginFigure();
        if (!FigurePoints(r, 1, Le16(r + 6))) return false;
        FReach.EndFigure(polygon);
        return FReach.DrawShape(true, polygon);
      }
      case TWmfDraw::PolyPolygon: {  // the polygons' counts, then their points
        const uint32_t polygons = Le16(r + 6);
        uint64_t first = 1 + polygons;
        for (uint32_t i = 0; i < polygons; ++i) {
          const uint32_t points = Le16(r + 8 + 2 * i);
          FReach.BeginFigure();
          if (!FigurePoints(r, first, points)) return false;
          FReach.EndFigure(true);
          first += 2ull * points;
        }
        return FReach.DrawShape(true, true);
      }
      case TWmfDraw::TextOut: {
        const uint32_t chars = Le16(r + 6);
        const uint64_t at = 1 + (chars + 1ull) / 2;
        return FReach.Fits(word(at + 1), word(at), FReach.FontReach() * (chars + 1));
      }
      case TWmfDraw::ExtTextOut:
        return ExtTextFits(r, words);
      case TWmfDraw::DibBitBlt:
        return words == 9 ? BltFits(word(8), word(7), word(6), word(5)) : BltFits(word(7), word(6), word(5), word(4));
      case TWmfDraw::DibStretchBlt:
        return words == 11 ? BltFits(word(10), word(9), word(8), word(7)) : BltFits(word(9), word(8), word(7), word(6));
      case TWmfDraw::StretchDib:
        return BltFits(word(10), word(9), word(8), word(7));
      case TWmfDraw::DibToDevice:
        return FReach.Fits(word(8), word(7));
      case TWmfDraw::MapMode: {  // only the modes whose units the window gives
        const uint32_t mode = Le16(r + 6);
        return (mode == TDrawingReach::mmIsotropic || mode == TDrawingReach::mmAnisotropic) && FReach.SetMapMode(mode);
      }
      case TWmfDraw::WindowOrg:
        return FReach.SetWindowOrg(word(1), word(0));
      case TWmfDraw::WindowExt:
        return FReach.SetWindowExt(word(1), word(0));
      case TWmfDraw::OffsetWindowOrg:
        return FReach.OffsetWindowOrg(word(1), word(0));
      case TWmfDraw::ScaleWindowExt:
        return FReach.ScaleWindowExt(word(3), word(2), word(1), word(0));
      case TWmfDraw::Viewport:
        return false;
      case TWmfDraw::Save:
        return FReach.Save();
      case TWmfDraw::Restore:
        return FReach.Restore(static_cast<int16_t>(Le16(r + 6)));
      case TWmfDraw::Layout:  // a mirrored layout turns the picture about a width not followed here
        return (Le16(r + 6) & 1) == 0;
      case TWmfDraw::Pen: {  // a style, then the width as a point: wider than 1, drawn as shapes
        const double width = std::abs(word(1));
        return Made({TObjectKind::Pen, 0, {width > 1, width, 0}});
      }
      case TWmfDraw::Font:  // the height and the width first
        return Made({TObjectKind::Font, std::max(std::abs(word(0)), std::abs(word(1))), {}});
      case TWmfDraw::Object:
        return Made({TObjectKind::Other, 0, {}});
      case TWmfDraw::Select: {
        const TObject& object = FObjects[Le16(r + 6)];
        if (object.Kind == TObjectKind::Pen) FReach.SetPen(object.Pen);
        if (object.Kind == TObjectKind::Font) FReach.SetFontReach(object.Reach);
        return true;
      }
      case TWmfDraw::Delete:
        FObjects[Le16(r + 6)] = TObject{};
        return true;
    }
    return false;
  }

private:
  enum class TObjectKind { Free, Other, Pen, Font };
  struct TObject {
    TObjectKind Kind = TObjectKind::Free;
    double Reach = 0;  // a font's size
    TPenWork Pen;
  };

  static TReachBox Frame(const TPlaceableHeader& box) {
    return {static_cast<double>(std::min(box.Left, box.Right)), static_cast<double>(std::min(box.Top, box.Bottom)),
            static_cast<double>(std::max(box.Left, box.Right)), static_cast<double>(std::max(box.Top, box.Bottom))};
  }

  // `count` points of two words (x, y) from word `first`, on the figure begun.
  bool FigurePoints(const uint8_t* r, uint64_t first, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
      const uint8_t* p = r + 6 + 2 * (first + 2 * i);
      if (!FReach.FigurePoint(static_cast<int16_t>(Le16(p)), static_cast<int16_t>(Le16(p + 2)))) return false;
    }
    return true;
  }

  bool BltFits(double x, double y, double width, double height) { return FReach.BoxFits(x, y, x + width, y + height); }

  // EXTTEXTOUT: y, x, a count, options, the rectangle it may fill or clip to, the string, and
  // the widths when there are any.
  bool ExtTextFits(const uint8_t* r, uint64_t words) {
    constexpr uint32_t kOpaque = 2, kClipped = 4;
    auto word = [&](uint64_t i) { return static_cast<double>(static_cast<int16_t>(Le16(r + 6 + 2 * i))); };
    const uint32_t chars = Le16(r + 10), options = Le16(r + 12);
    const uint64_t rectWords = (options & (kOpaque | kClipped)) ? 4 : 0;
    if (rectWords && !FReach.BoxFits(word(4), word(5), word(6), word(7))) return false;
    const uint64_t widths = 4 + rectWords + (chars + 1ull) / 2;
    double advance = FReach.FontReach() * (chars + 1);
    if (words > widths) {
      advance = FReach.FontReach();
      for (uint64_t i = 0; i < chars; ++i) advance += std::abs(word(widths + i));
    }
    return FReach.Fits(word(1), word(0), advance);
  }

  // A new object takes the first free place of the table, as the walk has found one.
  bool Made(const TObject& made) {
    for (TObject& object : FObjects)
      if (object.Kind == TObjectKind::Free) {
        object = made;
        return true;
      }
    return false;
  }

  TDrawingReach FReach;
  std::vector<TObject> FObjects;
  bool FValid = false;
};
}  // namespace

std::optional<size_t> CheckWindowsMetafile(const uint8_t* data, size_t size, const TPlaceableHeader& box) {
  constexpr size_t kHeaderSize = 18;
  if (size < kHeaderSize) return std::nullopt;
  const uint32_t type = Le16(data), headerWords = Le16(data + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return std::nullopt;
  const uint64_t bytes = 2ull * Le32(data + 6);
  if (bytes < kHeaderSize + 6 || bytes > size) return std::nullopt;

  TWmfWalk walk(Le16(data + 10));
  TWmfReach reach(box, bytes, Le16(data + 10));
  for (uint64_t offset = kHeaderSize; offset + 6 <= bytes;) {
    const uint8_t* record = data + offset;
    const uint64_t recordSize = 2ull * Le32(record);
    const uint32_t function = Le16(record + 4);
    if (recordSize < 6 || recordSize > bytes - offset) return std::nullopt;
    const TWmfRecordKind* kind = WmfRecordKindOf(function);
    if (!kind || !walk.RecordFits(*kind, record, recordSize) || !reach.Follows(*kind, record, recordSize))
      return std::nullopt;
    if (function == 0) return offset + recordSize == bytes ? std::optional<size_t>(bytes) : std::nullopt;
    offset += recordSize;
  }
  return std::nullopt;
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
