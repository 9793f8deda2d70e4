#include "formats/JpegReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <jerror.h>

#include "base/Exceptions.h"
#include "support/ExceptionMessage.h"

namespace {
// A file that cannot be opened is recorded as a failure without stopping the test, and the caller
// goes on with an empty vector.
std::vector<uint8_t> Picture(const std::string& name) {
  std::ifstream file(std::string(KORVEX_TEST_PICTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TReducedPicture DecodedToCover(const std::vector<uint8_t>& data, int width, int height, size_t memoryLimit = 0) {
  TJpegReader reader(data.data(), data.size());
  // A limit of 0 leaves the reader as it was constructed. Any other is set before decoding starts,
  // because that is when the large allocations are made.
  if (memoryLimit) reader.LimitMemory(memoryLimit);
  return DecodeToCover(reader, width, height);
}

// Every row of the picture at full size, top row first, pixels of `pixelBytes` bytes.
std::vector<uint8_t> DecodedRows(const std::vector<uint8_t>& data, int pixelBytes) {
  TJpegReader reader(data.data(), data.size());
  // Widened before multiplying, so that the byte count is worked out in size_t and not in int.
  const size_t rowBytes = static_cast<size_t>(reader.Width()) * pixelBytes;
  std::vector<uint8_t> pixels(rowBytes * reader.Height());
  // The band is as high as the picture and each row has its own place in the buffer, so nothing
  // needs copying out when a band is complete and the second callback does nothing.
  reader.Decode(
      pixelBytes, reader.Height(), [&](int row) { return pixels.data() + rowBytes * row; }, [](int, int) {});
  return pixels;
}
}  // namespace

TEST(JpegReader, ChoosesTheSmallestScaleThatStillCoversTheBox) {
  const struct {
    const char* Name;
    int BoxWidth, BoxHeight;
    int Width, Height;  // the picture's own
    // The size after ScaleToCover. The scale only ever reduces: 64 x 48 in a box of 150 x 105
    // stays 64 x 48.
    int OutputWidth, OutputHeight;
  } cases[] = {
      {"wide.jpg", 150, 105, 1000, 700, 250, 175},  // 1/4; 1/8 would give 125 x 88
      {"wide.jpg", 125, 88, 1000, 700, 125, 88},    // 1/8 covers it exactly (700 / 8 rounds up)
      {"wide.jpg", 126, 88, 1000, 700, 250, 175},   // one pixel more: 1/4
      {"wide.jpg", 1000, 700, 1000, 700, 1000, 700},
      {"wide.jpg", 2000, 2000, 1000, 700, 1000, 700},  // none covers it: the full size
      {"photo.jpg", 150, 105, 64, 48, 64, 48},
      {"huge-progressive.jpg", 150, 105, 12000, 12000, 1500, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " in " + std::to_string(c.BoxWidth) + "x" + std::to_string(c.BoxHeight));
    const std::vector<uint8_t> data = Picture(c.Name);
    TJpegReader reader(data.data(), data.size());
    EXPECT_EQ(reader.Width(), c.Width);
    EXPECT_EQ(reader.Height(), c.Height);
    reader.ScaleToCover(c.BoxWidth, c.BoxHeight);
    EXPECT_EQ(reader.OutputWidth(), c.OutputWidth);
    EXPECT_EQ(reader.OutputHeight(), c.OutputHeight);
  }
}

TEST(JpegReader, AReducedPictureCoversTheBoxAndAveragesThePixels) {
  const std::vector<uint8_t> data = Picture("huge-progressive.jpg");
  const TReducedPicture reduced = DecodedToCover(data, 150, 105);
  // 1500 x 1500 at 1/8, then blocks of 10 x 14.
  EXPECT_EQ(reduced.Width, 150);
  // 1500 / 105 rounds down to 14 rows a block, so that the result still covers the box, and 1500 /
  // 14 = 107.1 rounds up to 108. The last row of blocks has only the 2 rows left after 107 * 14 =
  // 1498.
  EXPECT_EQ(reduced.Height, 108);
  EXPECT_EQ(reduced.Pixels.size(), 150u * 108 * 3);

  // A picture that is already small is kept pixel for pixel.
  const std::vector<uint8_t> small = Picture("photo.jpg");
  const TReducedPicture same = DecodedToCover(small, 150, 105);
  ASSERT_EQ(same.Width, 64);
  ASSERT_EQ(same.Height, 48);
  // Both buffers hold 3 bytes a pixel with no padding between rows, so they can be compared as
  // they are.
  EXPECT_EQ(same.Pixels, DecodedRows(small, 3));
}

TEST(JpegReader, FailsWithLibjpegsCodeAndOutOfMemoryAsOutOfResources) {
  const std::vector<uint8_t> text = Picture("text.jpg");
  // Constructing the reader is enough to fail here, as the header is read at that point. The
  // number comes from jerror.h, so the expected text follows the libjpeg the test is built with.
  EXPECT_EQ(MessageOf([&] { TJpegReader reader(text.data(), text.size()); }),
            "JPEG error #" + std::to_string(JERR_NO_SOI));
  const std::vector<uint8_t> nodqt = Picture("nodqt.jpg");
  EXPECT_EQ(MessageOf([&] { DecodedToCover(nodqt, 150, 105); }), "JPEG error #" + std::to_string(JERR_NO_QUANT_TABLE));
  // The coefficients of a progressive 12000 x 12000 picture need far more than 1 MB.
  const std::vector<uint8_t> huge = Picture("huge-progressive.jpg");
  // At 2 bytes a coefficient, one component at full resolution takes 12000 * 12000 * 2 = 288 MB.
  // The failure has a message of its own instead of a libjpeg number.
  EXPECT_EQ(MessageOf([&] { DecodedToCover(huge, 150, 105, 1u << 20); }), "Out of system resources");
}

namespace {
// A stream over the data that hands it out `piece` bytes a read, as reads of a file come, and
// raises `failure` when asked for bytes past `failAt`.
struct Pieces {
  // Held by reference: the vector must outlive this object and the source made from it.
  const std::vector<uint8_t>& Data;
  size_t Piece;
  // The default is an offset no read can reach, so a stream without a failure of its own ends only
  // when its data does.
  size_t FailAt = SIZE_MAX;
  std::function<void()> Failure = [] {};
  size_t At = 0;

  // The callback keeps a pointer to this object, so the object must neither move nor go away while
  // the source is in use. The position is shared too: a second source would carry on where the
  // first one stopped.
  TJpegStreamSource Source() {
    return TJpegStreamSource([this](uint8_t* buffer, size_t size) {
      // Only the position at which a read starts is compared. A read that starts below FailAt is
      // served in full even if it runs past it, and the next one fails.
      if (At >= FailAt) Failure();
      // At never passes the size of the data, so the subtraction cannot wrap. Once all is handed
      // out the count is 0, which is how the end of the data is reported.
      const size_t count = std::min({size, Piece, Data.size() - At});
      std::copy_n(Data.data() + At, count, buffer);
      At += count;
      return count;
    });
  }
};

// Takes the reader from the caller and goes by its output size, so it also serves a reader that
// was built on a stream or scaled beforehand. The overload above builds its own reader and always
// decodes at full size.
std::vector<uint8_t> DecodedRows(TJpegReader& reader, int pixelBytes) {
  const size_t rowBytes = static_cast<size_t>(reader.OutputWidth()) * pixelBytes;
  std::vector<uint8_t> pixels(rowBytes * reader.OutputHeight());
  reader.Decode(
      pixelBytes, reader.OutputHeight(), [&](int row) { return pixels.data() + rowBytes * row; }, [](int, int) {});
  return pixels;
}

// The picture with a comment of `length` bytes after its start marker: libjpeg skips it.
std::vector<uint8_t> WithComment(std::vector<uint8_t> data, size_t length) {
  // The length field is big-endian and counts its own two bytes: 5000 bytes of comment give 5002,
  // stored as 0x13 0x8A. The field has 16 bits, so a comment can have at most 65533 bytes.
  std::vector<uint8_t> comment = {0xFF, 0xFE, static_cast<uint8_t>((length + 2) >> 8),
                                  static_cast<uint8_t>(length + 2)};
  comment.resize(comment.size() + length, 'c');
  // The first two bytes are the start marker, which has to stay in front of every segment.
  data.insert(data.begin() + 2, comment.begin(), comment.end());
  return data;
}
}  // namespace

TEST(JpegReader, AStreamReadInPiecesGivesTheRowsOfTheWholeBuffer) {
  const struct {
    const char* Name;
    std::vector<uint8_t> Data;
  } cases[] = {
      // A comment longer than one piece is skipped across several reads.
      {"photo.jpg with a comment", WithComment(Picture("photo.jpg"), 5000)},
      {"progressive.jpg", Picture("progressive.jpg")},
      {"truncated.jpg", Picture("truncated.jpg")},  // its end comes as libjpeg's own sources give it
  };
  for (const auto& c : cases)
    for (size_t piece : {size_t{1}, size_t{7}, size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.Name) + " in pieces of " + std::to_string(piece));
      // Made anew for each piece size, since reading moves its position. Pieces of 1 byte split
      // every marker and every length field between two reads.
      Pieces pieces{c.Data, piece};
      TJpegStreamSource source = pieces.Source();
      TJpegReader streamed(source);
      TJpegReader whole(c.Data.data(), c.Data.size());
      EXPECT_EQ(streamed.Width(), whole.Width());
      EXPECT_EQ(DecodedRows(streamed, 3), DecodedRows(whole, 3));
    }
}

TEST(JpegReader, AStreamsFailureComesOutAsItWasRaised) {
  const std::vector<uint8_t> data = Picture("wide.jpg");
  // One failure comes near the start and one halfway through the file. The lambda below covers
  // both constructing and decoding because either may be the one that asks for the missing bytes.
  for (size_t failAt : {size_t{10}, data.size() / 2}) {
    SCOPED_TRACE(failAt);
    Pieces pieces{data, 4096, failAt, [] { throw std::runtime_error("the disk is gone"); }};
    TJpegStreamSource source = pieces.Source();
    // Asks for the very type the source threw, so this is about more than the text of the message.
    EXPECT_EQ(MessageOf<std::runtime_error>([&] {
                TJpegReader reader(source);
                DecodedRows(reader, 4);
              }),
              "the disk is gone");
  }
}

// A stream whose first read gives 0 bytes and a buffer of length 0 must fail alike, although the
// buffer's pointer may be null.
TEST(JpegReader, NoDataAtAllIsAnEmptyInput) {
  const std::vector<uint8_t> none;
  Pieces pieces{none, 4096};
  TJpegStreamSource source = pieces.Source();
  const std::string empty = "JPEG error #" + std::to_string(JERR_INPUT_EMPTY);
  EXPECT_EQ(MessageOf([&] { TJpegReader reader(source); }), empty);
  EXPECT_EQ(MessageOf([&] { TJpegReader reader(none.data(), 0); }), empty);
}

TEST(JpegReader, BandsComeWholeAndInOrderWithTheFourthByteOfEachPixelZero) {
  const std::vector<uint8_t> data = Picture("wide.jpg");  // 1000 x 700
  TJpegReader reader(data.data(), data.size());
  const std::vector<uint8_t> threeBytes = DecodedRows(data, 3);
  constexpr int kBandRows = 100;  // not a multiple of the rows libjpeg gives at a time
  // A row takes 1000 * 4 = 4000 bytes. The buffer holds one band and is used again for the next.
  std::vector<uint8_t> band(4000 * kBandRows), fourBytes;
  std::vector<std::pair<int, int>> flushed;
  // The row number counts from the top of the picture, so it is reduced to a place in the band:
  // row 250 goes to row 50 of the buffer. Each band has to be copied out in the second callback,
  // before the next one overwrites it.
  reader.Decode(
      4, kBandRows, [&](int row) { return band.data() + 4000 * (row % kBandRows); },
      [&](int firstRow, int rows) {
        flushed.emplace_back(firstRow, rows);
        fourBytes.insert(fourBytes.end(), band.begin(), band.begin() + 4000 * rows);
      });
  const std::vector<std::pair<int, int>> bands = {{0, 100},   {100, 100}, {200, 100}, {300, 100},
                                                  {400, 100}, {500, 100}, {600, 100}};
  EXPECT_EQ(flushed, bands);
  ASSERT_EQ(fourBytes.size(), 1000u * 700 * 4);
  // Bands were appended in the order they came, so one that is out of place would also show up
  // here as wrong pixels.
  for (size_t pixel = 0; pixel < 1000u * 700; ++pixel) {
    ASSERT_EQ(fourBytes[4 * pixel + 3], 0) << pixel;
    ASSERT_TRUE(
        std::equal(threeBytes.begin() + 3 * pixel, threeBytes.begin() + 3 * pixel + 3, fourBytes.begin() + 4 * pixel))
        << pixel;
  }
}

TEST(JpegReader, CmykIsInkTimesBlackReadInvertedWhereAdobesMarkerSaysSo) {
  // Four bytes a pixel. The same samples serve both pictures below, which differ in how they are
  // to be read.
  const std::vector<uint8_t> raw = Picture("cmyk-black.jpg.cmyk");  // C M Y K as libjpeg gives them
  const struct {
    const char* Name;
    bool Inverted;
  } cases[] = {{"cmyk-black.jpg", true}, {"cmyk-black-unmarked.jpg", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<uint8_t> bgr = DecodedRows(Picture(c.Name), 3);
    ASSERT_EQ(bgr.size() / 3, raw.size() / 4);
    for (size_t pixel = 0; pixel < raw.size() / 4; ++pixel) {
      // Gives the light that a channel lets through, 255 for no ink. Inverted samples already mean
      // that; the others are subtracted from 255.
      const auto ink = [&](int channel) {
        return c.Inverted ? raw[4 * pixel + channel] : 255 - raw[4 * pixel + channel];
      };
      // The output is blue, green, red, so cyan (channel 0) decides byte 2. With C = 200 and K =
      // 128, red is 200 * 128 / 255 = 100 when inverted, and 55 * 127 / 255 = 27 when not. The
      // division rounds down.
      for (int channel = 0; channel < 3; ++channel)
        ASSERT_EQ(bgr[3 * pixel + 2 - channel], ink(channel) * ink(3) / 255) << "pixel " << pixel << ", " << channel;
    }
  }
}

TEST(JpegReader, RefusesMoreScansThanAnyRealPictureHas) {
  const std::string refused = "JPEG error #" + std::to_string(JERR_EOI_EXPECTED);
  const std::vector<uint8_t> most = Picture("scans-500.jpg");
  // 500 scans are the most that is accepted and 501 the first count refused. Both ways of decoding
  // are tried on each side of the limit.
  EXPECT_EQ(MessageOf([&] { DecodedRows(most, 4); }), kNoException);
  EXPECT_EQ(MessageOf([&] { DecodedToCover(most, 150, 105); }), kNoException);
  const std::vector<uint8_t> tooMany = Picture("scans-501.jpg");
  EXPECT_EQ(MessageOf([&] { DecodedRows(tooMany, 4); }), refused);
  EXPECT_EQ(MessageOf([&] { DecodedToCover(tooMany, 150, 105); }), refused);
  // 4096 x 4096, its last scan header 20,000 times over: refused at the limit, not decoded for
  // most of a minute.
  const std::vector<uint8_t> large = Picture("many-scans.jpg");
  EXPECT_EQ(MessageOf([&] { DecodedToCover(large, 150, 105); }), refused);
}

TEST(JpegReader, RefusesScansThatTogetherAskForMoreWorkThanAnyRealPicture) {
  const std::string refused = "JPEG error #" + std::to_string(JERR_EOI_EXPECTED);
  // 16000 x 16000 of 500 scans: refused after a few of them, whatever the scale it is read at.
  const std::vector<uint8_t> flood = Picture("flood-scans.jpg");
  EXPECT_EQ(MessageOf([&] { DecodedToCover(flood, 150, 105); }), refused);
  // 8000 x 8000 in the scans real encoders write.
  const std::vector<uint8_t> real = Picture("large-progressive.jpg");
  EXPECT_EQ(MessageOf([&] { DecodedToCover(real, 150, 105); }), kNoException);
}

TEST(JpegReader, ShowsNoneOfLibjpegsWarnings) {
  // A cut-off picture, and one whose scans contradict each other: libjpeg warns about both.
  for (const char* name : {"truncated.jpg", "scans-500.jpg"}) {
    SCOPED_TRACE(name);
    // libjpeg's standard message routine writes to stderr, so the capture must begin before the
    // reader is made.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageOf([&] { DecodedRows(Picture(name), 3); }), kNoException);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

TEST(JpegReader, EachPixelOfAReducedPictureIsTheMeanOfItsBlock) {
  const std::vector<uint8_t> data = Picture("wide.jpg");
  // Into 40 x 25: at 1/8 (125 x 88), then blocks of 3 x 3, the last column and row of blocks cut short.
  const TReducedPicture reduced = DecodedToCover(data, 40, 25);
  // 125 / 40 and 88 / 25 both round down to 3. Then 125 / 3 rounds up to 42 columns and 88 / 3 to
  // 30 rows.
  ASSERT_EQ(reduced.Width, 42);
  ASSERT_EQ(reduced.Height, 30);
  // A second reader, given the same box, yields the picture as it is between libjpeg's scaling and
  // the averaging.
  TJpegReader reader(data.data(), data.size());
  reader.ScaleToCover(40, 25);
  ASSERT_EQ(reader.OutputWidth(), 125);
  ASSERT_EQ(reader.OutputHeight(), 88);
  const std::vector<uint8_t> decoded = DecodedRows(reader, 3);
  for (int y = 0; y < reduced.Height; ++y)
    for (int x = 0; x < reduced.Width; ++x)
      for (int c = 0; c < 3; ++c) {
        // Only pixels that exist are counted: the block in the bottom right corner is 2 x 1, so
        // its sum is divided by 2 and not by 9. The mean is rounded down.
        unsigned sum = 0, count = 0;
        for (int row = 3 * y; row < std::min(3 * y + 3, 88); ++row)
          for (int column = 3 * x; column < std::min(3 * x + 3, 125); ++column, ++count)
            sum += decoded[(static_cast<size_t>(row) * 125 + column) * 3 + c];
        ASSERT_EQ(reduced.Pixels[(static_cast<size_t>(y) * reduced.Width + x) * 3 + c], sum / count)
            << x << ", " << y << ", " << c;
      }
}

TEST(JpegReader, DataCutOffInsideASkippedSegmentEndsAsHoldingNoPicture) {
  // The skip runs past the end, over the end markers that stand in for the missing data.
  std::vector<uint8_t> data = WithComment(Picture("photo.jpg"), 5000);
  // The comment's text starts at byte 6, so 994 of its 5000 bytes remain, and nothing of the
  // picture itself beyond its start marker.
  data.resize(1000);
  for (size_t piece : {size_t{1}, size_t{4096}}) {
    SCOPED_TRACE(piece);
    Pieces pieces{data, piece};
    TJpegStreamSource source = pieces.Source();
    EXPECT_EQ(MessageOf([&] { TJpegReader reader(source); }), "JPEG error #" + std::to_string(JERR_NO_IMAGE));
  }
}
