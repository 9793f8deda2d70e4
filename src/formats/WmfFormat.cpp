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

// The drawing of a Windows metafile, followed record by record, in the units of its bounding
// box: it is played with its window on the box and the viewport on the rectangle drawn in, so
// a record that sets the viewport or a map mode of fixed units speaks of the device's pixels,
// which are not known here, and is refused. Every record has passed its walk first.
class TWmfReach {
public:
  TWmfReach(const TPlaceableHeader& box, uint32_t objects) : FReach(Frame(box), 1, 1), FObjects(objects) {
    FValid = FReach.SetMapMode(TDrawingReach::mmAnisotropic) && FReach.SetWindowOrg(box.Left, box.Top) &&
             FReach.SetWindowExt(box.Right - box.Left, box.Bottom - box.Top) &&
             FReach.SetViewportOrg(box.Left, box.Top) &&
             FReach.SetViewportExt(box.Right - box.Left, box.Bottom - box.Top);
  }

  bool Follows(uint32_t function, const uint8_t* r, uint64_t size) {
    if (!FValid) return false;
    const uint64_t words = (size - 6) / 2;
    auto word = [&](uint64_t i) { return static_cast<double>(static_cast<int16_t>(Le16(r + 6 + 2 * i))); };
    const double pen = FReach.PenReach();
    // Record types that share a check stand on one line.
    // clang-format off
    switch (function) {
      case 0x0213: case 0x0214:  // LINETO, MOVETO (y, x)
        return FReach.Fits(word(1), word(0), pen);
      case 0x0418: case 0x041B:  // ELLIPSE, RECTANGLE (bottom, right, top, left)
        return FReach.BoxFits(word(3), word(2), word(1), word(0), pen);
      case 0x061C:  // ROUNDRECT: the corners' size, then the box
        return FReach.BoxFits(word(5), word(4), word(3), word(2), pen);
      case 0x0817: case 0x081A: case 0x0830:  // ARC, PIE, CHORD: two radial points, then the box
        return FReach.BoxFits(word(7), word(6), word(5), word(4), pen);
      case 0x041F: case 0x0419:  // SETPIXEL, FLOODFILL: a colour, y, x
        return FReach.Fits(word(3), word(2));
      case 0x0548:  // EXTFLOODFILL: a mode, a colour, y, x
        return FReach.Fits(word(4), word(3));
      case 0x061D:  // PATBLT: an operation, height, width, y, x
        return FReach.BoxFits(word(5), word(4), word(5) + word(3), word(4) + word(2));
      case 0x0324: case 0x0325:  // POLYGON, POLYLINE
        return PointsFit(r, 1, Le16(r + 6), pen);
      case 0x0538: {  // POLYPOLYGON: the polygons' counts, then their points
        const uint32_t polygons = Le16(r + 6);
        uint64_t points = 0;
        for (uint32_t i = 0; i < polygons; ++i) points += Le16(r + 8 + 2 * i);
        return PointsFit(r, 1 + polygons, points, pen);
      }
      case 0x0521: {  // TEXTOUT: a count, the string, y, x
        const uint32_t chars = Le16(r + 6);
        const uint64_t at = 1 + (chars + 1ull) / 2;
        return FReach.Fits(word(at + 1), word(at), FReach.FontReach() * (chars + 1));
      }
      case 0x0A32:
        return ExtTextFits(r, words);
      case 0x0940:  // DIBBITBLT: the short form has a word more before the destination
        return words == 9 ? BltFits(word(8), word(7), word(6), word(5)) : BltFits(word(7), word(6), word(5), word(4));
      case 0x0B41:  // DIBSTRETCHBLT
        return words == 11 ? BltFits(word(10), word(9), word(8), word(7))
                           : BltFits(word(9), word(8), word(7), word(6));
      case 0x0F43:  // STRETCHDIB
        return BltFits(word(10), word(9), word(8), word(7));
      case 0x0D33:  // SETDIBTODEV: its pixels one to one on the device
        return FReach.Fits(word(8), word(7));
      case 0x0103: {  // SETMAPMODE: only the modes whose units the window gives
        const uint32_t mode = Le16(r + 6);
        return (mode == TDrawingReach::mmIsotropic || mode == TDrawingReach::mmAnisotropic) &&
               FReach.SetMapMode(mode);
      }
      case 0x020B:
        return FReach.SetWindowOrg(word(1), word(0));
      case 0x020C:
        return FReach.SetWindowExt(word(1), word(0));
      case 0x020F:
        return FReach.OffsetWindowOrg(word(1), word(0));
      case 0x0410:  // SCALEWINDOWEXT (y denominator, y numerator, x denominator, x numerator)
        return FReach.ScaleWindowExt(word(3), word(2), word(1), word(0));
      case 0x020D: case 0x020E: case 0x0211: case 0x0412:  // the viewport, in the device's pixels
        return false;
      case 0x001E:
        return FReach.Save();
      case 0x0127:
        return FReach.Restore(static_cast<int16_t>(Le16(r + 6)));
      case 0x0149:  // SETLAYOUT: a mirrored layout turns the picture about a width not followed here
        return (Le16(r + 6) & 1) == 0;
      case 0x02FA:  // CREATEPENINDIRECT: a style, then the width as a point
        return Made(TObjectKind::Pen, std::abs(word(1)) / 2);
      case 0x02FB:  // CREATEFONTINDIRECT: the height and the width first
        return Made(TObjectKind::Font, std::max(std::abs(word(0)), std::abs(word(1))));
      case 0x02FC: case 0x00F7: case 0x0142:  // brushes and palettes
        return Made(TObjectKind::Other, 0);
      case 0x012D: {
        const TObject& object = FObjects[Le16(r + 6)];
        if (object.Kind == TObjectKind::Pen) FReach.SetPenReach(object.Reach);
        if (object.Kind == TObjectKind::Font) FReach.SetFontReach(object.Reach);
        return true;
      }
      case 0x01F0:
        FObjects[Le16(r + 6)] = TObject{};
        return true;
    }
    // clang-format on
    return true;
  }

private:
  enum class TObjectKind { Free, Other, Pen, Font };
  struct TObject {
    TObjectKind Kind = TObjectKind::Free;
    double Reach = 0;
  };

  static TReachBox Frame(const TPlaceableHeader& box) {
    return {static_cast<double>(std::min(box.Left, box.Right)), static_cast<double>(std::min(box.Top, box.Bottom)),
            static_cast<double>(std::max(box.Left, box.Right)), static_cast<double>(std::max(box.Top, box.Bottom))};
  }

  // `count` points of two words (x, y) from word `first`.
  bool PointsFit(const uint8_t* r, uint64_t first, uint64_t count, double margin) {
    for (uint64_t i = 0; i < count; ++i) {
      const uint8_t* p = r + 6 + 2 * (first + 2 * i);
      if (!FReach.Fits(static_cast<int16_t>(Le16(p)), static_cast<int16_t>(Le16(p + 2)), margin)) return false;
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
  bool Made(TObjectKind kind, double reach) {
    for (TObject& object : FObjects)
      if (object.Kind == TObjectKind::Free) {
        object = {kind, reach};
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
  TWmfReach reach(box, Le16(data + 10));
  for (uint64_t offset = kHeaderSize; offset + 6 <= bytes;) {
    const uint8_t* record = data + offset;
    const uint64_t recordSize = 2ull * Le32(record);
    const uint32_t function = Le16(record + 4);
    if (recordSize < 6 || recordSize > bytes - offset) return std::nullopt;
    const TWmfRecordKind* kind = WmfRecordKindOf(function);
    if (!kind || !walk.RecordFits(*kind, record, recordSize) || !reach.Follows(function, record, recordSize))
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
