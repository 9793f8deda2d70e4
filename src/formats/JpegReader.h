#pragma once
// Reading JPEG data through libjpeg, as plain C++: the header, the output size at one of
// libjpeg's scales, and the rows of pixels in blue-green-red order, handed on a band of rows at
// a time. The bytes come from a source: a buffer held whole, or a stream read as the decoding
// goes. libjpeg's fatal errors come out as EJPEG("JPEG error #%d") with its message code,
// running out of memory as EOutOfResources("Out of system resources"), a source's own failure
// as the source raised it; libjpeg's warnings are not shown. Data whose scans together ask for
// more than kJpegMostScanBlocks blocks, or of more scans than kJpegMaxScans, is refused as a
// scan that libjpeg does not expect (JERR_EOI_EXPECTED): each scan is a pass over the blocks
// of its components in the whole picture, whatever the scale of the output, and a few bytes
// can repeat one: 500 scans of 16000 x 16000 keep libjpeg busy for most of a minute.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// More than any real picture has: a progressive picture is made of about ten.
constexpr int kJpegMaxScans = 500;
// The blocks of 8 x 8 samples that all the scans together may pass over: twenty scans of the
// whole of a 16000 x 16000 grey picture, about a second of decoding. The progressive pictures
// of real encoders pass over each block some five times (libjpeg's own script: 5.3 times in
// colour, 6 in grey), and the largest whose coefficients a 32-bit program can hold has some
// twelve million blocks: 64 million in all.
constexpr double kJpegMostScanBlocks = 80e6;

// Where a reader takes the bytes of JPEG data from, as it needs them.
class TJpegSource {
public:
  virtual ~TJpegSource() = default;
  // The next bytes of the data, valid until the next call; none at its end. A failure to read
  // raises, and the reader passes that on as it was raised.
  virtual std::span<const uint8_t> Next() = 0;
};

// Data held whole in a buffer, which must outlive the source.
class TJpegBufferSource : public TJpegSource {
public:
  TJpegBufferSource(const uint8_t* data, size_t size) : FData(data, size) {}
  std::span<const uint8_t> Next() override { return std::exchange(FData, {}); }

private:
  std::span<const uint8_t> FData;
};

// Data read as the decoding goes, a buffer at a time: read(buffer, size) fills at most `size`
// bytes and returns how many it filled, 0 at the end; it raises when it cannot read.
class TJpegStreamSource : public TJpegSource {
public:
  using TRead = std::function<size_t(uint8_t* buffer, size_t size)>;
  explicit TJpegStreamSource(TRead read);
  std::span<const uint8_t> Next() override;

private:
  TRead FRead;
  std::vector<uint8_t> FBuffer;
};

class TJpegReader {
public:
  // Reads the header from the source, which must outlive the reader.
  explicit TJpegReader(TJpegSource& source);
  // Reads the header of the data, which must outlive the reader.
  TJpegReader(const uint8_t* data, size_t size);
  ~TJpegReader();
  TJpegReader(const TJpegReader&) = delete;
  TJpegReader& operator=(const TJpegReader&) = delete;

  // The picture's own size, from its header.
  int Width() const;
  int Height() const;

  // Chooses the smallest of libjpeg's scales 1/8, 1/4, 1/2 and 1 whose output still covers
  // width x height (the full size when none does). Before Decode.
  void ScaleToCover(int width, int height);
  // The size of the rows Decode gives: the picture's own, or smaller at the chosen scale.
  int OutputWidth() const;
  int OutputHeight() const;
  // libjpeg's own memory for the decoding is kept to this many bytes; more fails as
  // EOutOfResources. Before Decode.
  void LimitMemory(size_t bytes);

  // Decodes the picture, once, top row first, in pixels of `pixelBytes` bytes: 3 (blue, green,
  // red) or 4 (blue, green, red, 0). Row `row` goes where rowAt(row) says, OutputWidth()
  // pixels. Each time `bandRows` rows are done, and at the end, flush(firstRow, rows) hands
  // them on, so that a band of rows can be reused for the next ones. A failure of rowAt or
  // flush passes through unchanged. Data that libjpeg finds short at the end gives rows of
  // its own filling, without a word.
  void Decode(int pixelBytes, int bandRows, const std::function<uint8_t*(int row)>& rowAt,
              const std::function<void(int firstRow, int rows)>& flush);

private:
  struct TState;
  std::unique_ptr<TState> FState;
};

// A picture made small: rows of 3-byte pixels (blue, green, red), top row first, no padding.
struct TReducedPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
};

// Decodes the reader's picture no larger than needed to cover a box of width x height pixels:
// at the smallest of libjpeg's scales that still covers it, then averaged over blocks of
// pixels while rows come in, so that nothing much larger than the box is ever held.
TReducedPicture DecodeToCover(TJpegReader& reader, int width, int height);
