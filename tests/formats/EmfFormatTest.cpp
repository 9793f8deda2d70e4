/*
 * Builds enhanced metafiles word by word and checks which of them CheckEnhancedMetafile accepts.
 * Small builders make single records, Emf puts a header and an end record around them, and the
 * tables pair the resulting bytes with the expected verdict. The tests go from the form of the
 * records, through the header's fields and the reach of the drawing once its transforms are
 * applied, to the amount of work the drawing asks for. Two shorter tests cover the frame and byte
 * count handed back and the recognition of a metafile by its first record.
 */
#include "formats/EmfFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/LittleEndian.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Records are built from unsigned words. The conversion keeps the bit pattern, so -1 becomes
// 0xFFFFFFFF, which is how a signed field is stored.
uint32_t Signed(int32_t value) { return static_cast<uint32_t>(value); }

// An enhanced-metafile record: type, size (the true one unless given), then the words.
Bytes EmfRecord(uint32_t type, std::initializer_list<uint32_t> words, int64_t size = -1) {
  Bytes out;
  Put32(out, type);
  // A size of 0 is written as given, because just a negative value asks for the true one. The
  // words are appended in either case, so the size claimed and the bytes present can be made to
  // disagree.
  Put32(out, size >= 0 ? static_cast<uint32_t>(size) : static_cast<uint32_t>(8 + 4 * words.size()));
  for (uint32_t word : words) Put32(out, word);
  return out;
}

// Units are hundredths of a millimetre. With the reference device of 960 pixels over 254 mm that
// Emf writes, the default of 25.4 x 12.7 mm is 96 x 48 pixels.
struct EmfFrame {
  int32_t Left = 0, Top = 0, Right = 2540, Bottom = 1270;
};

// A whole enhanced metafile: the header (2 handles), the records, and the end record unless
// the records bring their own.
Bytes Emf(const std::vector<Bytes>& records, EmfFrame frame = {}, bool withEnd = true, uint32_t handles = 2) {
  Bytes body;
  for (const Bytes& record : records) body.insert(body.end(), record.begin(), record.end());
  if (withEnd) {
    // An end record without a palette: 0 entries, their offset 16, and its own size of 20 repeated
    // as the last word.
    const Bytes end = EmfRecord(14, {0, 16, 20});
    body.insert(body.end(), end.begin(), end.end());
  }
  Bytes out;
  Put32(out, 1);
  Put32(out, 88);
  // The bounds are in device pixels, inclusive, and match the default frame of 96 x 48. They stay
  // the same when a test passes another frame.
  for (int32_t v : {0, 0, 95, 47}) Put32(out, static_cast<uint32_t>(v));
  for (int32_t v : {frame.Left, frame.Top, frame.Right, frame.Bottom}) Put32(out, static_cast<uint32_t>(v));
  Put32(out, 0x464D4520);
  Put32(out, 0x10000);
  // The tests overwrite header fields by position, so the order of these writes matters: signature
  // at 40, this byte count at 48, description count and offset at 60 and 64, device pixels at 72
  // and 76, millimetres at 80 and 84.
  Put32(out, static_cast<uint32_t>(88 + body.size()));
  Put32(out, static_cast<uint32_t>(records.size() + 2));
  // The handle count includes entry 0, which belongs to the metafile itself. With the default of
  // 2, handle 1 is the one a record may create an object at.
  Put16(out, handles);
  Put16(out, 0);
  for (uint32_t v : {0u, 0u, 0u, 960u, 960u, 254u, 254u}) Put32(out, v);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The drawing of the test pictures: a solid brush made and selected, the null pen, a rectangle.
std::vector<Bytes> BlueRectangle() {
  // The brush has to be created at handle 1 before it can be selected. Its colour is stored with
  // blue in the third byte, so 0x00FF0000 is blue. The high bit of 0x80000008 marks a stock object
  // instead of a handle.
  return {EmfRecord(39, {1, 0, 0x00FF0000, 0}), EmfRecord(37, {1}), EmfRecord(37, {0x80000008}),
          EmfRecord(43, {0, 0, 49, 49})};
}

// An EXTTEXTOUTW record of `chars` characters whose string lies at `stringOffset`, its widths
// at `widthsOffset`.
Bytes TextOut(uint32_t chars, uint32_t stringOffset, uint32_t widthsOffset = 0) {
  // The fixed part is 8 + 17 * 4 = 76 bytes, so 76 is the first offset at which the string can
  // lie. Three characters take 6 bytes, padded to 8, and the record ends at 84; a string at 80
  // would end at 86.
  Bytes record = EmfRecord(84, {0, 0, 0, 0, 1, 0, 0, 10, 10, chars, stringOffset, 0, 0, 0, 0, 0, widthsOffset});
  for (uint32_t i = 0; i < (chars * 2 + 3) / 4; ++i) Put32(record, 0x00410041);
  // The size written by EmfRecord did not count the characters. Correcting its lowest byte is
  // enough while the record stays under 256 bytes, so this builder suits short strings only.
  record[4] = static_cast<uint8_t>(record.size());
  return record;
}

// A GRADIENTFILL of two vertices at (x, y) given as {x1, y1, x2, y2}, and one rectangle
// joining the vertices given.
Bytes Gradient(std::initializer_list<uint32_t> points, std::initializer_list<uint32_t> joined) {
  // Four words of bounds, then 2 vertices, 1 rectangle and mode 0. A vertex takes four words: its
  // x and y, and two words of colour left at 0.
  std::vector<uint32_t> words = {0, 0, 0, 0, 2, 1, 0};
  const std::vector<uint32_t> xy(points);
  for (size_t vertex = 0; vertex < 2; ++vertex)
    for (uint32_t word : {xy[2 * vertex], xy[2 * vertex + 1], 0u, 0u}) words.push_back(word);
  words.insert(words.end(), joined.begin(), joined.end());
  Bytes out;
  Put32(out, 118);
  Put32(out, static_cast<uint32_t>(8 + 4 * words.size()));
  for (uint32_t word : words) Put32(out, word);
  return out;
}

// A FILLRGN with the white stock brush over a region of one rectangle {left, top, right,
// bottom}; the region's byte count says it holds its rectangle, which the record holds only
// when `withRectangle`.
Bytes FillRegion(std::initializer_list<uint32_t> rectangle, bool withRectangle = true) {
  // The region is a 32-byte header and one rectangle of 16 bytes, which makes the 48 claimed in
  // the fifth word. Without the rectangle, 32 bytes are there, while both the 48 and the count of
  // 1 stay.
  std::vector<uint32_t> words = {0, 0, 10, 10, 48, 0x80000000u, 32, 1, 1, 16, 0, 0, 10, 10};
  if (withRectangle) words.insert(words.end(), rectangle.begin(), rectangle.end());
  Bytes out;
  Put32(out, 71);
  Put32(out, static_cast<uint32_t>(8 + 4 * words.size()));
  for (uint32_t word : words) Put32(out, word);
  return out;
}

// A SETDIBITSTODEVICE of one scan line of a 1 x 1 picture at 24 bits: its header at 76 and its
// 4 bytes of pixels at 116, of which the record claims `bitsSize`, its colours used as `usage` says.
Bytes DibToDevice(uint32_t bitsSize, uint32_t usage = 0) {
  // The two records of 10 and 7 words and the 8 bytes of type and size end at 76, where the
  // bitmap's header begins. Its 40 bytes put the pixel at 116. One pixel of 3 bytes is padded to
  // 4, so a bitsSize of 2 is too few and 4000 runs past the record.
  std::vector<uint32_t> words = {0, 0, 1, 1, 0, 0, 0, 0, 1, 1};           // bounds, destination, source
  words.insert(words.end(), {76, 40, 116, bitsSize, usage, 0, 1});        // the bitmap, the scan lines
  words.insert(words.end(), {40, 1, 1, 1 | 24 << 16, 0, 4, 0, 0, 0, 0});  // the bitmap's header
  words.push_back(0x00FF0000);                                            // its pixel
  Bytes record;
  Put32(record, 80);
  Put32(record, static_cast<uint32_t>(8 + 4 * words.size()));
  for (uint32_t word : words) Put32(record, word);
  return record;
}

// The file with a header of 100 bytes, whose last three words give the pixel format's size and
// place.
Bytes WithPixelFormat(Bytes file, uint32_t size, uint32_t offset) {
  Bytes words;
  for (uint32_t word : {size, offset, 0u}) Put32(words, word);
  // The words go in at the end of the 88-byte header, pushing the records back by 12. The header's
  // own size and the file's byte count must follow, or the file would be refused for those instead
  // of for the pixel format.
  file.insert(file.begin() + 88, words.begin(), words.end());
  Put32At(file, 4, 100);
  Put32At(file, 48, static_cast<uint32_t>(file.size()));
  return file;
}

// Valid is the verdict expected of the check. Name appears in the failure message, so it should
// say what is special about the file.
struct EmfCase {
  const char* Name;
  Bytes File;
  bool Valid;
};

std::vector<EmfCase> EmfCases() {
  std::vector<Bytes> withZeroRecord = BlueRectangle();
  // A walk that steps forward by the record's size would never get past a size of 0.
  withZeroRecord.insert(withZeroRecord.begin() + 1, EmfRecord(37, {1}, 0));
  std::vector<Bytes> withOddRecord = BlueRectangle();
  withOddRecord[1] = EmfRecord(37, {1, 0}, 9);
  const Bytes bare = Emf({});
  // The claim of 4000 bytes goes far beyond the file, and no end record is added behind it, so the
  // walk has nothing to land on.
  std::vector<Bytes> pastTheEnd = BlueRectangle();
  pastTheEnd.push_back(EmfRecord(43, {0, 0, 1, 1}, 4000));
  Bytes described = Emf(BlueRectangle());
  // 40 characters of two bytes from 88 would reach 168, while the header record ends at 88.
  described[60] = 40;  // 40 characters of description, past the header record
  described[64] = 88;
  Bytes undescribed = Emf(BlueRectangle());
  undescribed[64] = 0xF0;  // no description: where it would start does not matter
  // 30 vertices at the origin and a rectangle, but 1000 rectangles claimed: what follows the
  // record, the end record's words, would pass for vertex numbers.
  std::vector<uint32_t> shapes = {0, 0, 0, 0, 30, 1000, 0};
  shapes.resize(shapes.size() + 4 * 30, 0);
  // The single rectangle really present joins vertices 0 and 1 and is valid, so the count of 1000
  // is what has to be caught.
  shapes.insert(shapes.end(), {0, 1});
  Bytes manyShapes;
  Put32(manyShapes, 118);
  Put32(manyShapes, static_cast<uint32_t>(8 + 4 * shapes.size()));
  for (uint32_t word : shapes) Put32(manyShapes, word);
  // The records take 72 bytes after the 88 of the header, and the added zeros bring the file to
  // 164. Four bytes cannot hold a record's type and size, so the walk must stop before reading
  // them as one. The total is under 256, which is why setting the lowest byte of the count
  // suffices.
  Bytes fourBytesOver = Emf(BlueRectangle(), {}, false);
  fourBytesOver.resize(fourBytesOver.size() + 4);
  fourBytesOver[48] = static_cast<uint8_t>(fourBytesOver.size());  // the header's byte count
  // Valid files stand next to damaged ones made by the same builder, so a refusal comes from the
  // difference between them and not from the builder. For example, TextOut(3, 76) passes, and with
  // widths at 80 it fails, since three widths need 12 bytes and 4 are left.
  return {
      {"the test picture", Emf(BlueRectangle()), true},
      {"no description, whatever its offset", undescribed, true},
      {"a description past the header record", described, false},
      {"text inside its record", Emf({TextOut(3, 76)}), true},
      {"a second record of size 0", Emf(withZeroRecord), false},
      {"a record of size 9", Emf(withOddRecord), false},
      {"a record past the end of the file", Emf(pastTheEnd, {}, false), false},
      {"no end record", Emf(BlueRectangle(), {}, false), false},
      {"a record of a kind the player is not given", Emf({EmfRecord(97, {0, 0, 0, 0})}), false},
      {"a pen made at handle 60000 of 2", Emf({EmfRecord(38, {60000, 0, 1, 1, 0})}), false},
      {"a pen selected at handle 60000 of 2", Emf({EmfRecord(37, {60000})}), false},
      {"a stock object past the last", Emf({EmfRecord(37, {0x80000000u | 60000})}), false},
      {"an object deleted at handle 60000", Emf({EmfRecord(40, {60000})}), false},
      {"a brush whose hatch is a pointer", Emf({EmfRecord(39, {1, 6, 0, 0x12345678})}), false},
      {"text with a bogus string offset", Emf({TextOut(3, 0x7FFFFFF0)}), false},
      {"text longer than its record", Emf({TextOut(3, 80)}), false},
      {"text whose widths lie past its record", Emf({TextOut(3, 76, 80)}), false},
      {"a polyline claiming 0x20000000 points", Emf({EmfRecord(4, {0, 0, 10, 10, 0x20000000, 1, 1})}), false},
      {"a poly-polyline counting more points than it has", Emf({EmfRecord(7, {0, 0, 10, 10, 1, 2, 5, 1, 1, 2, 2})}),
       false},
      {"an inverted frame", Emf(BlueRectangle(), {0, 0, -1000, 1270}), false},
      {"an empty frame", Emf(BlueRectangle(), {0, 0, 2540, 0}), false},
      {"an overflowing frame", Emf(BlueRectangle(), {-2000000000, 0, 2000000000, 1270}), false},
      {"a header that is the whole of it", Bytes(bare.begin(), bare.begin() + 88), false},
      {"an ellipse short of its box", Emf({EmfRecord(42, {0, 0})}), false},
      {"a poly-polyline counting more polygons than it has", Emf({EmfRecord(7, {0, 0, 10, 10, 1000, 2, 1, 1})}), false},
      {"a polyline whose record claims more bytes than the file holds",
       Emf({EmfRecord(4, {0, 0, 10, 10, 100}, 0x1000)}, {}, false), false},
      {"four bytes after the last record", fourBytesOver, false},
      {"an end record whose palette lies past it", Emf({EmfRecord(14, {1000, 16, 20})}, {}, false), false},
      {"a bitmap whose header lies past its record",
       Emf({EmfRecord(81, {0, 0, 10, 10, 0, 0, 0, 0, 1, 1, 0x10000, 40, 0, 4, 0, 0x00CC0020, 1, 1})}), false},
      {"a fill of a region past its record", Emf({EmfRecord(71, {0, 0, 0, 0, 1000, 0x80000000u})}), false},
      {"a fill of a region of one rectangle", Emf({FillRegion({0, 0, 10, 10})}), true},
      {"a fill of a region whose rectangle lies past its record", Emf({FillRegion({}, false)}), false},
      {"a clip reset without a region", Emf({EmfRecord(75, {0, 5})}), true},
      {"a bitmap set to the device with its pixels", Emf({DibToDevice(4)}), true},
      {"a bitmap set to the device, its pixels claimed past its record", Emf({DibToDevice(4000)}), false},
      {"a bitmap set to the device with fewer pixels than its header asks", Emf({DibToDevice(2)}), false},
      {"a bitmap set to the device of colours used in no way", Emf({DibToDevice(4, 2)}), false},
      {"a header with a pixel format inside it", WithPixelFormat(Emf(BlueRectangle()), 12, 88), true},
      {"a header with a pixel format past it", WithPixelFormat(Emf(BlueRectangle()), 40, 1000), false},
      {"a gradient between two vertices", Emf({Gradient({0, 0, 10, 10}, {0, 1})}), true},
      {"a gradient of a mode there is not", Emf({EmfRecord(118, {0, 0, 0, 0, 0, 0, 3})}), false},
      {"a gradient of more vertices than its record holds", Emf({EmfRecord(118, {0, 0, 0, 0, 1000, 0, 0})}), false},
      {"a gradient joining a vertex it has not", Emf({Gradient({0, 0, 10, 10}, {0, 5})}), false},
      {"a gradient of more rectangles than its record holds", Emf({manyShapes}), false},
      {"a gradient with a vertex far off", Emf({Gradient({Signed(-90000), 0, 10, 10}, {0, 1})}), false},
  };
}
}  // namespace

TEST(EnhancedMetafileRecords, EveryRecordIsCheckedBeforeAnyIsPlayed) {
  for (const EmfCase& c : EmfCases()) {
    const auto info = CheckEnhancedMetafile(c.File.data(), c.File.size());
    EXPECT_EQ(info.has_value(), c.Valid) << c.Name;
    // Whatever the walk stops at, nothing before the end of the data is read past it.
    for (size_t cut = 0; cut < c.File.size(); cut += 7) {
      // The copy holds exactly `cut` bytes, so a read beyond them leaves the allocation and a
      // memory checker can report it. The first round passes no bytes at all.
      const Bytes head(c.File.begin(), c.File.begin() + static_cast<ptrdiff_t>(cut));
      EXPECT_FALSE(CheckEnhancedMetafile(head.data(), head.size())) << c.Name << " cut at " << cut;
    }
  }
}

// Each spoils one field of the header record of the test picture; every one is refused.
TEST(EnhancedMetafileRecords, TheHeaderRecordIsCheckedFieldByField) {
  // One file draws and one does not. Both must pass untouched, otherwise the refusals below would
  // prove nothing about the spoiled field.
  const Bytes good = Emf(BlueRectangle()), bare = Emf({});
  ASSERT_TRUE(CheckEnhancedMetafile(good.data(), good.size()));
  ASSERT_TRUE(CheckEnhancedMetafile(bare.data(), bare.size()));
  // Adds zero bytes behind the metafile so that a larger size or byte count still lies within the
  // data. The refusal then has to come from the rule under test and not from running out of bytes.
  const auto grown = [&](size_t by) {
    Bytes file = good;
    file.resize(file.size() + by, 0);
    return file;
  };
  const struct {
    const char* Name;
    size_t Offset;
    uint32_t Value;
    Bytes File;
  } spoils[] = {
      {"a first record that is not the header", 0, 2, good},
      {"another signature", 40, 0x464D4521, good},
      {"a header record of 84 bytes", 4, 84, good},
      {"a header record of 90 bytes", 4, 90, good},
      {"a byte count that is no multiple of 4", 48, static_cast<uint32_t>(good.size() + 2), grown(2)},
      {"a header record longer than the metafile", 4, static_cast<uint32_t>(good.size() + 4), grown(8)},
      // Nothing drawn: a drawing would fail its reach through the scale of no size anyway.
      {"a reference device no pixels tall", 76, 0, bare},
      {"a reference device no millimetres across", 80, 0, bare},
      {"a reference device no millimetres tall", 84, 0, bare},
  };
  for (const auto& spoil : spoils) {
    Bytes file = spoil.File;
    Put32At(file, spoil.Offset, spoil.Value);
    EXPECT_FALSE(CheckEnhancedMetafile(file.data(), file.size())) << spoil.Name;
  }
}

namespace {

// A transform as the records store it: six floats.
std::vector<uint32_t> TransformWords(float m11, float m12, float m21, float m22, float dx, float dy) {
  std::vector<uint32_t> words;
  for (float value : {m11, m12, m21, m22, dx, dy}) {
    uint32_t bits;
    // Copies the bits of the float; a conversion would round 0.001 to 0 and lose the exact pattern
    // of a value that is not a number.
    std::memcpy(&bits, &value, 4);
    words.push_back(bits);
  }
  return words;
}

// A transform's words followed by how it is applied.
std::vector<uint32_t> WithMode(std::vector<uint32_t> words, uint32_t mode) {
  // In the tables a mode of 1 puts the transform back to the identity, whatever the six floats
  // before it say.
  words.push_back(mode);
  return words;
}

// Takes a vector, for records whose length is worked out at run time, and always writes the true
// size.
Bytes EmfRecordOf(uint32_t type, const std::vector<uint32_t>& words) {
  Bytes out;
  Put32(out, type);
  Put32(out, static_cast<uint32_t>(8 + 4 * words.size()));
  for (uint32_t word : words) Put32(out, word);
  return out;
}

Bytes Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return EmfRecord(42, {Signed(left), Signed(top), Signed(right), Signed(bottom)});
}

// A font of this height at handle 1 (EXTCREATEFONTINDIRECTW with a LOGFONTW), selected.
std::vector<Bytes> FontOfHeight(int32_t height) {
  // One word for the handle and 23 for the 92 bytes of a LOGFONTW, whose first field is the
  // height. The other fields stay 0.
  std::vector<uint32_t> words(24, 0);
  words[0] = 1;
  words[1] = Signed(height);
  return {EmfRecordOf(82, words), EmfRecord(37, {1})};
}

std::vector<Bytes> Joined(std::vector<std::vector<Bytes>> groups) {
  std::vector<Bytes> out;
  // Keeps the order of the groups, which matters because a font or pen affects the records after
  // its selection.
  for (auto& group : groups) out.insert(out.end(), group.begin(), group.end());
  return out;
}
}  // namespace

// The frame of the test pictures is 96 x 48 device pixels: a drawing may reach 16 frames past
// it on every side, from (-1536, -768) to (1632, 816).
TEST(EnhancedMetafileRecords, TheDrawingMappedThroughItsOwnTransformsStaysNearItsFrame) {
  // 2540 hundredths of a millimetre are 96 pixels, so 1,200,000 units in the default mapping are
  // 12,500 times the frame.
  const EmfFrame square{0, 0, 2540, 2540};
  // Mode 8 lets the window and viewport extents scale each axis freely. It comes first in its
  // cases, since the default text mode ignores the extents, as one of the cases shows.
  const Bytes anisotropic = EmfRecord(17, {8});
  Bytes noDevice = Emf({Ellipse(0, 0, 10, 10)});
  // Clears the device's width in pixels. The version without a drawing shows that the header is
  // refused by itself and not for where the ellipse ends up.
  std::memset(noDevice.data() + 72, 0, 4);
  Bytes noDeviceBare = Emf({});
  std::memset(noDeviceBare.data() + 72, 0, 4);
  // Limits are tested from both sides, often a single unit apart. In thousandths of an inch, 17001
  // * 96 / 1000 = 1632.1 pixels, just over the 1632 allowed. With a viewport of 200 to 1, an
  // ellipse of 10 units reaches 2000 pixels, but the isotropic mode shrinks the extent to a square
  // and it stays at 10. State counts too: a wide pen matters once something is stroked with it,
  // and selecting a stock pen ends its effect.
  const EmfCase cases[] = {
      {"an ellipse 12,500 frames across", Emf({Ellipse(-600000, -600000, 600000, 600000)}, square), false},
      {"an ellipse 16 frames past its frame on every side", Emf({Ellipse(-1536, -768, 1632, 816)}), true},
      {"an ellipse a pixel further to the left", Emf({Ellipse(-1537, -768, 1632, 816)}), false},
      {"an ellipse a pixel further down", Emf({Ellipse(-1536, -768, 1632, 817)}), false},
      {"a polyline with a point far off", Emf({EmfRecord(4, {0, 0, 10, 10, 2, 1, 1, Signed(-90000), 1})}), false},
      {"a region filled with a rectangle far off", Emf({FillRegion({Signed(-90000), 0, 10, 10})}), false},
      {"a small ellipse that the viewport makes huge",
       Emf({anisotropic, EmfRecord(9, {1, 1}), EmfRecord(11, {100000, 100000}), Ellipse(0, 0, 10, 10)}), false},
      {"the same ellipse with the viewport as large as the window",
       Emf({anisotropic, EmfRecord(9, {1, 1}), EmfRecord(11, {1, 1}), Ellipse(0, 0, 10, 10)}), true},
      {"a window extent that the text mode does not use",
       Emf({EmfRecord(9, {1, 1}), EmfRecord(11, {100000, 100000}), Ellipse(0, 0, 10, 10)}), true},
      {"a window origin that moves the ellipse far off", Emf({EmfRecord(10, {90000, 0}), Ellipse(0, 0, 10, 10)}),
       false},
      {"a viewport scaled up a thousand times",
       Emf({anisotropic, EmfRecord(31, {1000, 1, 1000, 1}), Ellipse(0, 0, 10, 10)}), false},
      {"a scale by 0", Emf({anisotropic, EmfRecord(31, {1, 0, 1, 1}), Ellipse(0, 0, 10, 10)}), false},
      {"a viewport scaled by 0, nothing drawn", Emf({anisotropic, EmfRecord(31, {1, 0, 1, 1})}), false},
      {"a window scaled by 0, nothing drawn", Emf({anisotropic, EmfRecord(32, {1, 1, 1, 0})}), false},
      {"a viewport extent of 0", Emf({anisotropic, EmfRecord(11, {0, 1}), Ellipse(0, 0, 10, 10)}), false},
      {"an anisotropic viewport stretching across only",
       Emf({anisotropic, EmfRecord(9, {1, 1}), EmfRecord(11, {200, 1}), Ellipse(0, 0, 10, 10)}), false},
      {"an isotropic viewport, which keeps its units square",
       Emf({EmfRecord(17, {7}), EmfRecord(9, {1, 1}), EmfRecord(11, {200, 1}), Ellipse(0, 0, 10, 10)}), true},
      {"a window extent of 0", Emf({anisotropic, EmfRecord(9, {0, 1})}), false},
      {"tenths of a millimetre", Emf({EmfRecord(17, {2}), Ellipse(0, 0, 254, -254)}), true},
      {"a thousandth of an inch too far across the frame", Emf({EmfRecord(17, {5}), Ellipse(0, 0, 17001, -100)}),
       false},
      {"a map mode that is none", Emf({EmfRecord(17, {9}), Ellipse(0, 0, 10, 10)}), false},
      {"a world transform that makes the ellipse huge",
       Emf({EmfRecordOf(35, TransformWords(1000, 0, 0, 1000, 0, 0)), Ellipse(0, 0, 10, 10)}), false},
      {"a sheared world transform that throws a small ellipse far off across",
       Emf({EmfRecordOf(35, TransformWords(1000, 0, -1000, 0.001f, 0, 0)), Ellipse(0, 0, 10, 10)}), false},
      {"a world transform set back to the identity",
       Emf({EmfRecordOf(35, TransformWords(1000, 0, 0, 1000, 0, 0)),
            EmfRecordOf(36, WithMode(TransformWords(0, 0, 0, 0, 0, 0), 1)), Ellipse(0, 0, 10, 10)}),
       true},
      {"a world transform that is not a number",
       Emf({EmfRecordOf(35, TransformWords(NAN, 0, 0, 1, 0, 0)), Ellipse(0, 0, 10, 10)}), false},
      {"a world transform that is not a number, set back",
       Emf({EmfRecordOf(35, TransformWords(NAN, 0, 0, 1, 0, 0)),
            EmfRecordOf(36, WithMode(TransformWords(0, 0, 0, 0, 0, 0), 1)), Ellipse(0, 0, 10, 10)}),
       false},
      {"a wide pen stroking an empty path",
       Emf({EmfRecord(59, {}), EmfRecord(60, {}), EmfRecord(38, {1, 0, 10000, 0, 0}), EmfRecord(37, {1}),
            EmfRecord(64, {0, 0, 10, 10})}),
       true},
      {"a path stroked near a frame far from the origin",
       Emf({EmfRecord(59, {}), EmfRecord(27, {96010, 96010}), EmfRecord(54, {96050, 96040}), EmfRecord(60, {}),
            EmfRecord(64, {0, 0, 10, 10})},
           {2540000, 2540000, 2542540, 2541270}),
       true},
      {"a mapping saved and restored",
       Emf({EmfRecord(33, {}), anisotropic, EmfRecord(31, {1000, 1, 1000, 1}), EmfRecord(34, {Signed(-1)}),
            Ellipse(0, 0, 10, 10)}),
       true},
      {"a restore of a state never saved", Emf({EmfRecord(34, {Signed(-1)})}), false},
      {"states saved 1024 deep", Emf(std::vector<Bytes>(1024, EmfRecord(33, {}))), true},
      {"states saved 1025 deep", Emf(std::vector<Bytes>(1025, EmfRecord(33, {}))), false},
      {"a pen as wide as a hundred frames",
       Emf({EmfRecord(38, {1, 0, 10000, 0, 0}), EmfRecord(37, {1}), EmfRecord(54, {10, 10})}), false},
      {"a pen of a few pixels", Emf({EmfRecord(38, {1, 0, 4, 0, 0}), EmfRecord(37, {1}), EmfRecord(54, {10, 10})}),
       true},
      {"a wide pen selected after the path it strokes",
       Emf({EmfRecord(59, {}), EmfRecord(54, {10, 10}), EmfRecord(60, {}), EmfRecord(38, {1, 0, 10000, 0, 0}),
            EmfRecord(37, {1}), EmfRecord(64, {0, 0, 10, 10})}),
       false},
      {"text in a font a hundred frames tall", Emf(Joined({FontOfHeight(10000), {TextOut(3, 76)}})), false},
      {"text in a font of 20 pixels", Emf(Joined({FontOfHeight(20), {TextOut(3, 76)}})), true},
      {"a blit to far off",
       Emf({EmfRecord(76,
                      {0, 0, 0, 0, Signed(-5000), 0, 10, 10, 0x00F00021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}),
       false},
      {"a mirrored layout", Emf({EmfRecord(115, {1})}), false},
      {"a reference device of no size", noDevice, false},
      {"a reference device of no size, nothing drawn", noDeviceBare, false},
      {"a wide pen put back for a stock one",
       Emf({EmfRecord(38, {1, 0, 10000, 0, 0}), EmfRecord(37, {1}), EmfRecord(37, {0x80000007}),
            EmfRecord(54, {10, 10})}),
       true},
      {"a wide pen put back for the DC pen",
       Emf({EmfRecord(38, {1, 0, 10000, 0, 0}), EmfRecord(37, {1}), EmfRecord(37, {0x80000013}),
            EmfRecord(54, {10, 10})}),
       true},
      {"a tall font put back for a stock one",
       Emf(Joined({FontOfHeight(10000), {EmfRecord(37, {0x8000000D}), TextOut(3, 76)}})), true},
  };
  for (const EmfCase& c : cases) {
    const auto info = CheckEnhancedMetafile(c.File.data(), c.File.size());
    // Compares the verdict alone and goes on after a failure, so one run lists all the cases that
    // went wrong.
    EXPECT_EQ(info.has_value(), c.Valid) << c.Name;
  }
}

TEST(EnhancedMetafileRecords, GivesTheFrameAndTheMetafilesOwnByteCount) {
  // The four sides differ from each other, so two fields read in the wrong order would show.
  Bytes file = Emf(BlueRectangle(), {10, 20, 2550, 1290});
  const size_t bytes = file.size();
  file.resize(bytes + 100, 0xEE);  // what follows the metafile is not its own
  const auto info = CheckEnhancedMetafile(file.data(), file.size());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->FrameLeft, 10);
  EXPECT_EQ(info->FrameTop, 20);
  EXPECT_EQ(info->FrameRight, 2550);
  EXPECT_EQ(info->FrameBottom, 1290);
  // The count comes from the metafile's header, so the 100 bytes added behind it must not be
  // included.
  EXPECT_EQ(info->Bytes, bytes);
}

TEST(Metafiles, EnhancedMetafileIsKnownByItsHeaderRecord) {
  // Everything but the type, size and signature stays 0, including the byte count and the frame.
  // Recognition therefore looks at less than CheckEnhancedMetafile does, and a recognised file can
  // still be refused there.
  std::vector<uint8_t> data(88, 0);
  const uint32_t type = 1, size = 88, signature = 0x464D4520;
  Put32At(data, 0, type);
  Put32At(data, 4, size);
  Put32At(data, 40, signature);
  EXPECT_TRUE(IsEnhancedMetafile(data.data(), data.size()));
  data[40] = 0;
  EXPECT_FALSE(IsEnhancedMetafile(data.data(), data.size()));
  // 40 bytes end exactly where the signature would begin, so the length has to be checked before
  // the signature is read.
  EXPECT_FALSE(IsEnhancedMetafile(data.data(), 40));
}

namespace {
// The frame, in hundredths of a millimetre, of a square of `pixels` at 96 per inch.
EmfFrame SquareOfPixels(int32_t pixels) {
  // Rounds to whole hundredths: 96 pixels give exactly 2540, and 1000 give 26458, a hair under
  // 1000 pixels.
  const auto side = static_cast<int32_t>(std::lround(pixels * 2540.0 / 96));
  return {0, 0, side, side};
}

struct Point {
  int32_t X, Y;
};

// A record of points: POLYGON, POLYLINE and the like (bounds, a count, the points).
Bytes PointsRecord(uint32_t type, const std::vector<Point>& points) {
  // The bounds are left 0 although the points lie elsewhere, so a verdict based on the record's
  // own bounds would come out wrong.
  std::vector<uint32_t> words = {0, 0, 0, 0, static_cast<uint32_t>(points.size())};
  for (const Point& p : points) words.insert(words.end(), {Signed(p.X), Signed(p.Y)});
  return EmfRecordOf(type, words);
}

// Points going back and forth across a square from low to high, corner to corner.
std::vector<Point> BackAndForth(size_t count, int32_t low, int32_t high) {
  // In this order each line crosses the full width, alternating between a diagonal and a
  // horizontal one. That gives the greatest length and the most crossings for a given number of
  // points.
  const Point corners[] = {{low, low}, {high, high}, {low, high}, {high, low}};
  std::vector<Point> points;
  for (size_t i = 0; i < count; ++i) points.push_back(corners[i % 4]);
  return points;
}

// A circle of `count` points.
std::vector<Point> Circle(int32_t x, int32_t y, int32_t radius, int count) {
  std::vector<Point> points;
  for (int i = 0; i < count; ++i) {
    // The last point stops one step short of the first, since a polygon closes itself.
    const double angle = 2 * M_PI * i / count;
    points.push_back(
        {x + static_cast<int32_t>(radius * std::cos(angle)), y + static_cast<int32_t>(radius * std::sin(angle))});
  }
  return points;
}

// EXTCREATEPEN of handle 1 (style, width, a solid brush, the style's entries), then selected.
std::vector<Bytes> ExtPen(uint32_t style, uint32_t width, const std::vector<uint32_t>& entries = {}) {
  // The four zeros after the handle say that the pen has no bitmap. The three before the count are
  // the brush: solid, black, no hatch. The count must match the entries, which follow directly.
  std::vector<uint32_t> words = {1, 0, 0, 0, 0, style, width, 0, 0, 0, static_cast<uint32_t>(entries.size())};
  words.insert(words.end(), entries.begin(), entries.end());
  return {EmfRecordOf(95, words), EmfRecord(37, {1})};
}

// Bits of one pen style: the kind of pen is combined with the kind of line by |. kCosmetic and
// kSolid are 0 and appear in the combinations for the reader's sake.
constexpr uint32_t kGeometric = 0x10000, kCosmetic = 0, kSolid = 0, kDash = 1, kUserStyle = 7;

// A path of these points, ended, then the records that follow it.
std::vector<Bytes> Path(const std::vector<Point>& points, std::vector<Bytes> after) {
  // Between the begin and end records the points are collected and not drawn. The records in
  // `after` use the finished path, with whatever pen or brush is selected by then.
  std::vector<Bytes> records = {EmfRecord(59, {}), PointsRecord(4, points), EmfRecord(60, {})};
  records.insert(records.end(), after.begin(), after.end());
  return records;
}

// Widening replaces the path by the outline of its stroke, so filling afterwards works on far more
// edges than were recorded. The bounds are left 0 here as well.
const Bytes kWidenPath = EmfRecord(66, {}), kFillPath = EmfRecord(62, {0, 0, 0, 0}),
            kStrokePath = EmfRecord(64, {0, 0, 0, 0}), kStrokeAndFillPath = EmfRecord(63, {0, 0, 0, 0});
}  // namespace

// Each of these stays near its frame; those refused would keep the system's player busy for
// seconds to minutes, those drawn are of the work real pictures ask for.
TEST(EnhancedMetafileRecords, TheWorkTheDrawingAsksForStaysBounded) {
  const EmfFrame small = SquareOfPixels(96), large = SquareOfPixels(1000);
  // The range from -1500 to 1600 stays inside the reach of a 96-pixel frame, -1536 to 1632, so
  // position is no ground for refusal. The 799 lines are 3,100 or about 4,384 pixels long, some
  // three million in all, which one-unit dashes and gaps turn into about 1.5 million dashes.
  const std::vector<Point> longLines = BackAndForth(800, -1500, 1600);
  const std::vector<Bytes> brush = {EmfRecord(39, {1, 0, 0x00FF0000, 0}), EmfRecord(37, {1})};
  std::vector<Bytes> smallPolygons = brush, tallPolygons = brush, plainRecords = brush;
  // Centres are spread from 20 to 979 with a radius of 20, so the circles stay within the frame of
  // 1000 pixels. There are many polygons but each is small, and the total must count as ordinary
  // work.
  for (int i = 0; i < 20000; ++i)
    smallPolygons.push_back(PointsRecord(3, Circle(20 + i * 37 % 960, 20 + i * 53 % 960, 20, 20)));
  // The opposite mix: few polygons, each from 10 to 990 in both directions, nearly as tall as the
  // frame.
  for (int i = 0; i < 200; ++i) tallPolygons.push_back(PointsRecord(3, Circle(500, 500, 490, 100)));
  // These go into the default frame of 96 x 48, and the largest corner is (95, 45). It is the
  // number of records that is tested here, not their size.
  for (int i = 0; i < 100000; ++i)
    plainRecords.push_back(EmfRecord(43, {Signed(i % 90), Signed(i % 40), Signed(i % 90 + 6), Signed(i % 40 + 6)}));
  // The x runs from 0 to 999 and the y between 100 and 900, in short steps. It stands for a real
  // curve, which must pass with dashes and with a widened path.
  std::vector<Point> wave;
  for (int i = 0; i < 2000; ++i) wave.push_back({i / 2, static_cast<int32_t>(500 + 400 * std::sin(i / 50.0))});
  // `first` is taken by value and extended, so shared lists such as those of ExtPen remain
  // unchanged. The pen goes first because it has to be selected before the lines are drawn.
  auto with = [](std::vector<Bytes> first, const std::vector<Bytes>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  };
  // Cases change one factor at a time: the same long lines pass with a solid or a cosmetic pen and
  // fail with geometric dashes, and a path of 5,000 points passes when stroked by the wide pen but
  // fails when widened by it and then filled. A new limit has to keep both sides of such pairs.
  const EmfCase cases[] = {
      {"one-unit dashes of a geometric pen along lines thousands of pixels long",
       Emf(with(ExtPen(kGeometric | kUserStyle, 3, {1, 1}), {PointsRecord(4, longLines)}), small), false},
      {"dashes of the geometric pen's own style along the same lines",
       Emf(with(ExtPen(kGeometric | kDash, 3), {PointsRecord(4, longLines)}), small), false},
      {"the same lines with a cosmetic dashed pen",
       Emf(with(ExtPen(kCosmetic | kDash, 1), {PointsRecord(4, longLines)}), small), true},
      {"the same lines with a solid geometric pen",
       Emf(with(ExtPen(kGeometric | kSolid, 3), {PointsRecord(4, longLines)}), small), true},
      {"a wave of 2,000 points with a geometric dashed pen",
       Emf(with(ExtPen(kGeometric | kUserStyle, 3, {6, 2}), {PointsRecord(4, wave)}), large), true},
      {"a pen whose style entries add up to nothing",
       Emf(with(ExtPen(kGeometric | kUserStyle, 3, {0, 0}), {PointsRecord(4, {{0, 0}, {10, 10}})}), small), false},
      {"a path of 5,000 points widened by a pen of 2,000 pixels, then filled",
       Emf(with(ExtPen(kGeometric | kSolid, 2000), Path(BackAndForth(5000, 0, 1000), {kWidenPath, kFillPath})), large),
       false},
      {"the same path widened by a pen of 3 pixels",
       Emf(with(ExtPen(kGeometric | kSolid, 3), Path(wave, {kWidenPath, kFillPath})), large), true},
      {"a path of 20,000 points stroked and filled with a pen of 2,000 pixels",
       Emf(with(ExtPen(kGeometric | kSolid, 2000), Path(BackAndForth(20000, 0, 1000), {kStrokeAndFillPath})), large),
       false},
      {"a path of 20,000 points across the frame, filled", Emf(Path(BackAndForth(20000, 0, 1000), {kFillPath}), large),
       false},
      {"a path of 5,000 points stroked with a pen of 2,000 pixels",
       Emf(with(ExtPen(kGeometric | kSolid, 2000), Path(BackAndForth(5000, 0, 1000), {kStrokePath})), large), true},
      {"a polygon of 100,000 edges across the frame", Emf({PointsRecord(3, BackAndForth(100000, -1500, 1600))}, small),
       false},
      {"a polygon of 30,000 edges across the frame", Emf({PointsRecord(3, BackAndForth(30000, -1500, 1600))}, small),
       false},
      {"a polygon of 100,000 edges of 16-bit points",
       Emf({EmfRecordOf(86,
                        [] {
                          // A word holds one point, x in the low half and y in the high half. The
                          // mask is needed for negative x: -1500 becomes 0xFA24, and without it
                          // the sign bits would overwrite y. The edges cost the same as with
                          // 32-bit points at half the bytes.
                          std::vector<uint32_t> words = {0, 0, 0, 0, 100000};
                          for (const Point& p : BackAndForth(100000, -1500, 1600))
                            words.push_back((Signed(p.X) & 0xFFFF) | Signed(p.Y) << 16);
                          return words;
                        }())},
           small),
       false},
      {"20,000 small filled polygons", Emf(smallPolygons, large), true},
      {"200 filled polygons as tall as the frame", Emf(tallPolygons, large), true},
      {"100,000 small rectangles", Emf(plainRecords), true},
  };
  for (const EmfCase& c : cases) {
    // The verdict has to come from counting the work, not from playing the file, so even the
    // refused cases should be decided quickly.
    EXPECT_EQ(CheckEnhancedMetafile(c.File.data(), c.File.size()).has_value(), c.Valid) << c.Name;
  }
}

// The work a metafile may ask for grows with its bytes: 300 lines across a frame of 1000 pixels
// in dashes of 10 pixels ask for some 30,000 dashes, more than a small file may, less than one
// of 4 MB.
TEST(EnhancedMetafileRecords, TheWorkAMetafileMayAskForGrowsWithItsBytes) {
  std::vector<Point> across;
  // Odd points lie at x = 1000 and even ones at 0, all at the same height, so each of the 300
  // lines runs the full 1000 pixels.
  for (int i = 0; i <= 300; ++i) across.push_back({i % 2 ? 1000 : 0, 500});
  // A dash of 5 and a gap of 5 at a width of 1 repeat every 10 pixels, which makes 100 dashes on
  // each line.
  std::vector<Bytes> records = ExtPen(kGeometric | kUserStyle, 1, {5, 5});
  records.push_back(PointsRecord(4, across));
  const Bytes small = Emf(records, SquareOfPixels(1000));
  // The whole file is a few kilobytes, so its size adds little to what is allowed.
  EXPECT_FALSE(CheckEnhancedMetafile(small.data(), small.size()));
  constexpr uint32_t kCommentBytes = 4u << 20;
  // The size is given by hand because the comment's data is appended on the next line: 8 bytes of
  // type and size, 4 for the count, then the data. It stays a multiple of 4 as records require.
  Bytes comment = EmfRecord(70, {kCommentBytes}, 12 + kCommentBytes);
  comment.resize(comment.size() + kCommentBytes);
  // The comment draws nothing and stands after the polyline, so the larger allowance must apply to
  // the file as a whole and not just to the bytes walked before the drawing.
  records.push_back(comment);
  const Bytes large = Emf(records, SquareOfPixels(1000));
  EXPECT_TRUE(CheckEnhancedMetafile(large.data(), large.size()));
}
