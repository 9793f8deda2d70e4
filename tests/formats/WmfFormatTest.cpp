/*
 * Builds small Windows metafiles word by word and checks which of them CheckWindowsMetafile and
 * ParsePlaceableHeader accept. WmfRecord makes one record and Wmf puts a header before a list of
 * them, so a case can spoil a single field and leave the rest consistent. The tables pair such a
 * file with the box it is played in and the verdict expected. Separate tests cover the structure
 * of the records, how far the drawing reaches once mapped through its window, the placeable
 * header, and the amount of work a drawing may ask for.
 */
#include "formats/WmfFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/LittleEndian.h"

namespace {
using Bytes = std::vector<uint8_t>;
}  // namespace

namespace {
// A Windows-metafile record: size in words, function, parameter words.
Bytes WmfRecord(uint16_t function, const std::vector<uint16_t>& words, int64_t sizeWords = -1) {
  Bytes out;
  // The size counts its own two words and the function word, hence the 3: two parameters give 5.
  // Any sizeWords from 0 up is written as it stands, so a record can lie about its length; only a
  // negative one means the true size.
  Put32(out, sizeWords >= 0 ? static_cast<uint32_t>(sizeWords) : static_cast<uint32_t>(3 + words.size()));
  Put16(out, function);
  for (uint16_t word : words) Put16(out, word);
  return out;
}

// `objects` is the number of places in the object table that the header declares. It is not worked
// out from the records, so a case that makes more objects than it declares can be built.
Bytes Wmf(const std::vector<Bytes>& records, uint16_t objects = 2, bool withEnd = true) {
  Bytes body;
  for (const Bytes& record : records) body.insert(body.end(), record.begin(), record.end());
  if (withEnd) {
    // The end record has function 0 and no parameters, so it is 3 words long.
    const Bytes end = WmfRecord(0, {});
    body.insert(body.end(), end.begin(), end.end());
  }
  Bytes out;
  Put16(out, 1);
  Put16(out, 9);
  Put16(out, 0x0300);
  // The total is in words and takes in the 18-byte header and the end record: a file without
  // drawing records has (18 + 6) / 2 = 12 words. It lies at byte 6, where some cases overwrite it.
  Put32(out, static_cast<uint32_t>((18 + body.size()) / 2));
  Put16(out, objects);
  // The largest record's size is a fixed 8, whatever the records are. The pattern brush record has
  // 27 words and its case is still valid, so acceptance does not rest on this field being right.
  Put32(out, 8);
  Put16(out, 0);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The drawing of the test pictures: a red brush and a null pen made and selected, a rectangle.
std::vector<Bytes> RedRectangle() {
  // Parameters are stored last first: the window extent {720, 1440} is height, then width, and the
  // rectangle is bottom, right, top, left. Objects take the lowest free place, so the brush is 0
  // and the pen 1, the numbers the select records use. Together they fill the two places Wmf
  // declares by default.
  return {WmfRecord(0x020B, {0, 0}),          WmfRecord(0x020C, {720, 1440}),
          WmfRecord(0x02FC, {0, 0xFF, 0, 0}), WmfRecord(0x012D, {0}),
          WmfRecord(0x02FA, {5, 0, 0, 0, 0}), WmfRecord(0x012D, {1}),
          WmfRecord(0x041B, {721, 721, 0, 0})};
}

// The bounding box the test pictures are played with: an inch by half an inch in twips.
constexpr TPlaceableHeader kTwipsBox{0, 0, 1440, 720, 1440};

// Box comes last with a default, so a case names one only when the box itself matters.
struct WmfCase {
  const char* Name;
  Bytes File;
  bool Valid;
  TPlaceableHeader Box = kTwipsBox;
};

// Declared ahead because the table below uses it before its definition.
Bytes ShortRecord();

// The file with the word at `offset` changed.
Bytes WithWord(Bytes file, size_t offset, uint16_t word) {
  // The file is taken by value, so the change stays in this copy.
  Put16At(file, offset, word);
  return file;
}

// Negative coordinates become their two's complement word: -30000 gives 0x8AD0. The casts are also
// needed because a braced list of uint16_t does not take a negative constant.
uint16_t Word(int value) { return static_cast<uint16_t>(static_cast<int16_t>(value)); }

// The words of a DIBCREATEPATTERNBRUSH: a style, the usage of the colours, a bitmap of one
// 24-bit pixel.
std::vector<uint16_t> PatternBrush(uint16_t usage) {
  // After the style and usage come the 20 words of the 40-byte bitmap header, then the pixel. Its
  // 3 bytes are padded to a row of 4, which makes the last two words.
  return {5, usage, 40, 0, 1, 0, 1, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF, 0x00FF};
}

std::vector<WmfCase> WmfCases() {
  std::vector<Bytes> zeroSized = RedRectangle();
  // A reader that steps on by the record's size would never get past a size of 0.
  zeroSized.insert(zeroSized.begin() + 1, WmfRecord(0x0213, {1, 1}, 0));
  std::vector<Bytes> tooManyObjects = RedRectangle();
  // Brush and pen already fill the two places, so this pen is the third object and has none.
  tooManyObjects.push_back(WmfRecord(0x02FA, {0, 1, 0, 0, 0}));
  Bytes pastTheEnd = Wmf(RedRectangle());
  // The test picture is 52 words long, 104 bytes. Changing the low byte makes the header claim 255
  // words, 510 bytes.
  pastTheEnd[6] = 0xFF;  // the header's size in words
  std::vector<Bytes> deletedThenMade = RedRectangle();
  // Deleting object 0 frees its place, so the brush made next fits although the table was full.
  deletedThenMade.push_back(WmfRecord(0x01F0, {0}));
  deletedThenMade.push_back(WmfRecord(0x02FC, {0, 0xFF, 0, 0}));
  Bytes otherType = Wmf(RedRectangle());
  otherType[0] = 3;
  // Where a limit is tested, the numbers sit next to it: 11 words is one short of a 9-word header
  // with a 3-word end record. Three characters of text fill two words, padding included, and must
  // then be followed by three widths or by none.
  return {
      {"the test picture", Wmf(RedRectangle()), true},
      {"a freed place in the table made again", Wmf(deletedThenMade), true},
      {"a polygon of its own points", Wmf({WmfRecord(0x0324, {2, 0, 0, 10, 10})}), true},
      {"a record of size 0", Wmf(zeroSized), false},
      {"no end record", Wmf(RedRectangle(), 2, false), false},
      {"a header size past the file", pastTheEnd, false},
      {"a select-object of object 60000 of 0", Wmf({WmfRecord(0x012D, {60000})}, 0), false},
      {"a delete-object of object 60000 of 0", Wmf({WmfRecord(0x01F0, {60000})}, 0), false},
      {"more objects than the table holds", Wmf(tooManyObjects), false},
      {"a rectangle short of its parameters", Wmf({WmfRecord(0x041B, {1, 1})}), false},
      {"a polygon claiming more points than it has", Wmf({WmfRecord(0x0324, {3000, 0, 0})}), false},
      {"text longer than its record", Wmf({WmfRecord(0x0521, {40, 0x4141, 0, 0})}), false},
      {"a record of a kind the player is not given", Wmf({WmfRecord(0x06FF, {0, 0, 0})}), false},
      {"a brush whose hatch is a pointer", Wmf({WmfRecord(0x02FC, {6, 0, 0, 0})}), false},
      {"text with its widths", Wmf({WmfRecord(0x0A32, {10, 10, 3, 0, 0x4141, 0x0041, 8, 8, 8})}), true},
      {"text without widths", Wmf({WmfRecord(0x0A32, {10, 10, 3, 0, 0x4141, 0x0041})}), true},
      {"text with fewer widths than characters", Wmf({WmfRecord(0x0A32, {10, 10, 3, 0, 0x4141, 0x0041, 8})}), false},
      {"a record claiming more words than the file holds", ShortRecord(), false},
      {"a header of a type there is not", otherType, false},
      {"a header of 8 words", WithWord(Wmf(RedRectangle()), 2, 8), false},
      {"a metafile of fewer words than a header and a record", WithWord(Wmf(RedRectangle()), 6, 11), false},
      {"a pattern brush of a bitmap", Wmf({WmfRecord(0x0142, PatternBrush(0))}), true},
      {"a pattern brush of a bitmap of colours used in no way", Wmf({WmfRecord(0x0142, PatternBrush(5))}), false},
      {"a poly-polygon claiming 1000 polygons", Wmf({WmfRecord(0x0538, {1000, 1})}), false},
      {"a blit without a bitmap", Wmf({WmfRecord(0x0940, {0x0042, 0x00FF, 0, 0, 0, 10, 10, 0, 0})}), true},
      {"a bitmap to the device whose header is none",
       Wmf({WmfRecord(0x0D33, {0, 0, 0, 0, 0, 1, 1, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0})}), false},
      {"text over a rectangle far off", Wmf({WmfRecord(0x0A32, {10, 10, 2, 2, Word(-30000), 0, 10, 10, 0x4141})}),
       false},
      {"a box of no width", Wmf({}), false, TPlaceableHeader{0, 0, 0, 720, 1440}},
  };
}

// 24 bytes: the header, then a polygon whose record claims 0x1000 words.
Bytes ShortRecord() {
  Bytes file = Wmf({}, 0, false);
  // Wmf counted only the 9 header words; with the 3 words added below the file has 12. With the
  // header right, the refusal has to come from the record's own size.
  file[6] = 12;  // the header's size in words: the whole file
  Put32(file, 0x1000);
  Put16(file, 0x0324);
  return file;
}
}  // namespace

// Runs the table twice over: whole files against their verdict, then shortened ones, which must be
// refused whatever the verdict was.
TEST(WindowsMetafileRecords, EveryRecordIsCheckedBeforeAnyIsPlayed) {
  for (const WmfCase& c : WmfCases()) {
    const auto bytes = CheckWindowsMetafile(c.File.data(), c.File.size(), c.Box);
    EXPECT_EQ(bytes.has_value(), c.Valid) << c.Name;
    if (bytes) {
      // The value returned on success is the length in bytes of the metafile, here the whole file.
      EXPECT_EQ(*bytes, c.File.size()) << c.Name;
    }
    // Steps of 5 make cuts at odd and even offsets, inside the header as well as inside records,
    // and start with an empty input.
    for (size_t cut = 0; cut < c.File.size(); cut += 5) {
      // A copy of just the cut length keeps the missing bytes out of the buffer, so a read past
      // the end is not quietly satisfied by the rest of the file.
      const Bytes head(c.File.begin(), c.File.begin() + static_cast<ptrdiff_t>(cut));
      EXPECT_FALSE(CheckWindowsMetafile(head.data(), head.size(), c.Box)) << c.Name << " cut at " << cut;
    }
  }
}

// Played with its window on a box of 1440 x 720, a drawing may reach 16 boxes past it on every
// side, from (-23040, -11520) to (24480, 12240).
TEST(WindowsMetafileRecords, TheDrawingMappedThroughItsOwnWindowStaysNearItsBox) {
  // For the box of 100 units the reach runs from -1600 to 1700, so a pen or font of 4000 is far
  // too large while one of 4 or 20 fits.
  const TPlaceableHeader unit{0, 0, 1, 1, 1};
  const TPlaceableHeader hundred{0, 0, 100, 100, 100};
  // Small enough to pass in the boxes it is used with, so a refusal comes from the mapping record
  // before it.
  const Bytes smallEllipse = WmfRecord(0x0418, {10, 10, 0, 0});
  // Until a window record changes it, the window is the box itself. An extent of 1 x 1 makes one
  // unit as large as the box, so a rectangle of 100 units reaches 100 boxes. The saved and
  // restored case passes because the restore brings back the old extent before the rectangle is
  // drawn.
  const WmfCase cases[] = {
      {"an ellipse 65,535 boxes across a box of one unit",
       Wmf({WmfRecord(0x020C, {1, 1}), WmfRecord(0x0418, {32767, 32767, Word(-32768), Word(-32768)})}), false, unit},
      {"an ellipse 16 boxes past its box on every side",
       Wmf({WmfRecord(0x0418, {12240, 24480, Word(-11520), Word(-23040)})}), true},
      {"an ellipse a unit further to the left", Wmf({WmfRecord(0x0418, {12240, 24480, Word(-11520), Word(-23041)})}),
       false},
      {"an inverted box, the same ellipse", Wmf({WmfRecord(0x0418, {12240, 24480, Word(-11520), Word(-23040)})}), true,
       TPlaceableHeader{1440, 720, 0, 0, 1440}},
      {"a window that makes a small rectangle huge",
       Wmf({WmfRecord(0x020C, {1, 1}), WmfRecord(0x041B, {100, 100, 0, 0})}), false},
      {"a window as large as the box", Wmf({WmfRecord(0x020C, {720, 1440}), WmfRecord(0x041B, {100, 100, 0, 0})}),
       true},
      {"a window scaled down a thousand times",
       Wmf({WmfRecord(0x0410, {1000, 1, 1000, 1}), WmfRecord(0x041B, {100, 100, 0, 0})}), false},
      {"a window origin that moves the drawing off", Wmf({WmfRecord(0x020B, {0, 30000}), smallEllipse}), false,
       hundred},
      {"the map mode the box is played in", Wmf({WmfRecord(0x0103, {8}), smallEllipse}), true},
      {"a map mode in the device's own units", Wmf({WmfRecord(0x0103, {1}), smallEllipse}), false},
      {"a viewport extent, in the device's own units", Wmf({WmfRecord(0x020E, {10, 10}), smallEllipse}), false},
      {"a viewport origin", Wmf({WmfRecord(0x020D, {0, 0}), smallEllipse}), false},
      {"a window saved and restored",
       Wmf({WmfRecord(0x001E, {}), WmfRecord(0x020C, {1, 1}), WmfRecord(0x0127, {Word(-1)}),
            WmfRecord(0x041B, {100, 100, 0, 0})}),
       true},
      {"a restore of a state never saved", Wmf({WmfRecord(0x0127, {Word(-1)})}), false},
      {"a pen forty boxes wide",
       Wmf({WmfRecord(0x02FA, {0, 4000, 0, 0, 0}), WmfRecord(0x012D, {0}), WmfRecord(0x0213, {10, 10})}), false,
       hundred},
      {"a pen of a few units",
       Wmf({WmfRecord(0x02FA, {0, 4, 0, 0, 0}), WmfRecord(0x012D, {0}), WmfRecord(0x0213, {10, 10})}), true, hundred},
      {"text in a font forty boxes tall",
       Wmf({WmfRecord(0x02FB, {4000, 0, 0, 0, 0, 0, 0, 0, 0, 0}), WmfRecord(0x012D, {0}),
            WmfRecord(0x0521, {2, 0x4141, 10, 10})}),
       false, hundred},
      {"text in a font of a fifth of the box",
       Wmf({WmfRecord(0x02FB, {20, 0, 0, 0, 0, 0, 0, 0, 0, 0}), WmfRecord(0x012D, {0}),
            WmfRecord(0x0521, {2, 0x4141, 10, 10})}),
       true, hundred},
      {"a polygon with a point far off", Wmf({WmfRecord(0x0324, {2, 0, 0, Word(-30000), 10})}), false, hundred},
  };
  for (const WmfCase& c : cases) {
    EXPECT_EQ(CheckWindowsMetafile(c.File.data(), c.File.size(), c.Box).has_value(), c.Valid) << c.Name;
  }
}

namespace {
// A placeable header and the metafile's own header after it (`type`, `words` long).
std::vector<uint8_t> Placeable(int16_t right, int16_t bottom, uint16_t inch, bool goodSum = true,
                               uint32_t key = 0x9AC6CDD7, uint16_t type = 1, uint16_t words = 9) {
  // 22 bytes of placeable header, then 18 of metafile header. Left and top, at bytes 6 and 8, stay
  // 0.
  std::vector<uint8_t> data(22 + 18, 0);
  Put32At(data, 0, key);
  Put16At(data, 10, right);
  Put16At(data, 12, bottom);
  Put16At(data, 14, inch);
  uint16_t sum = 0;
  // The checksum is the XOR of the ten words before it, so it must follow the fields above. For
  // 1440, 720 and 1440 the two equal words cancel out, leaving 0xCDD7 ^ 0x9AC6 ^ 0x02D0 = 0x55C1.
  for (int i = 0; i < 10; ++i) sum ^= static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
  if (!goodSum) sum ^= 1;
  Put16At(data, 20, sum);
  // Type and length belong to the metafile's header, outside the checksum, so they can be written
  // after it.
  Put16At(data, 22, type);
  Put16At(data, 24, words);
  return data;
}
}  // namespace

TEST(Metafiles, PlaceableHeaderNeedsItsKeyChecksumAndUnits) {
  auto data = Placeable(1440, 720, 1440);
  const auto header = ParsePlaceableHeader(data.data(), data.size());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->Right, 1440);
  EXPECT_EQ(header->Bottom, 720);
  EXPECT_EQ(header->Inch, 1440);
  data = Placeable(1440, 720, 1440, false);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size()));
  // The checksum is worked out again for each variant, so this one can fail only for having no
  // units per inch.
  data = Placeable(1440, 720, 0);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size()));
  data = Placeable(0, 720, 1440);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size())) << "no width";
  data = Placeable(1440, 0, 1440);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size())) << "no height";
  data = Placeable(1440, 720, 1440);
  // 24 bytes hold the placeable header whole but only the first word of the metafile's header.
  data.resize(24);
  // Asks for the spare capacity to be dropped, since resize alone keeps the old bytes allocated
  // behind the new end.
  data.shrink_to_fit();
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size())) << "the metafile header cut short";
  // Each with its checksum right.
  data = Placeable(1440, 720, 1440, true, 0x9AC6CDD6);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size())) << "another key";
  data = Placeable(1440, 720, 1440, true, 0x9AC6CDD7, 3);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size())) << "a metafile of type 3";
  data = Placeable(1440, 720, 1440, true, 0x9AC6CDD7, 2, 8);
  EXPECT_FALSE(ParsePlaceableHeader(data.data(), data.size())) << "a metafile header of 8 words";
  data = Placeable(1440, 720, 1440, true, 0x9AC6CDD7, 2);
  EXPECT_TRUE(ParsePlaceableHeader(data.data(), data.size())) << "a metafile of type 2";
}

namespace {
// A POLYPOLYGON of `polygons` copies of `count` points going back and forth across a square
// from low to high, corner to corner.
Bytes BackAndForthPolygons(uint16_t polygons, uint16_t count, int16_t low, int16_t high) {
  // The number of polygons and then each one's point count come before any point. Three polygons
  // of 32,000 points make a record of 192,007 words, which needs the 32-bit size field.
  std::vector<uint16_t> words = {polygons};
  for (uint16_t i = 0; i < polygons; ++i) words.push_back(count);
  const int16_t corners[4][2] = {{low, low}, {high, high}, {low, high}, {high, low}};
  for (uint16_t polygon = 0; polygon < polygons; ++polygon)
    for (uint16_t i = 0; i < count; ++i)
      words.insert(words.end(), {static_cast<uint16_t>(corners[i % 4][0]), static_cast<uint16_t>(corners[i % 4][1])});
  return WmfRecord(0x0538, words);
}
}  // namespace

// Played at 96 units per inch, a box of 96 units: the drawing may reach from -1536 to 1632.
TEST(WindowsMetafileRecords, TheWorkTheDrawingAsksForStaysBounded) {
  // The coordinates used here, -1500 to 1600, lie within the reach, so a refusal comes from the
  // amount of work. Each edge of the refused polygons is at least 3,100 units long, against 96 in
  // the polygon that passes.
  const TPlaceableHeader box{0, 0, 96, 96, 96};
  const Bytes widePen = WmfRecord(0x02FA, {0, 3, 0, 0, 0});
  const WmfCase cases[] = {
      {"three polygons of 32,000 edges across the box", Wmf({BackAndForthPolygons(3, 32000, -1500, 1600)}), false, box},
      {"a polygon of 10,000 edges across the box", Wmf({BackAndForthPolygons(1, 10000, -1500, 1600)}), false, box},
      {"a polygon of 1,000 edges inside the box", Wmf({BackAndForthPolygons(1, 1000, 0, 96)}), true, box},
      {"a polyline of 1,000 points across the box with a pen 3 units wide",
       Wmf({widePen, WmfRecord(0x012D, {0}),
            [] {
              std::vector<uint16_t> words = {1000};
              // x swings between 1600 and -1500 while y moves on by one and starts again after 95.
              // The lines are as long as the refused polygons' edges, but they are fewer and
              // nearly flat.
              for (int i = 0; i < 1000; ++i) words.insert(words.end(), {Word(i % 2 ? -1500 : 1600), Word(i % 96)});
              return WmfRecord(0x0325, words);
            }()}),
       true, box},
  };
  for (const WmfCase& c : cases) {
    EXPECT_EQ(CheckWindowsMetafile(c.File.data(), c.File.size(), c.Box).has_value(), c.Valid) << c.Name;
  }
}
