#pragma once
// Reading JPEG data through libjpeg, as plain C++: the header, the output size at one of
// libjpeg's scales, and rows of pixels in blue-green-red order. libjpeg's fatal errors come out
// as EJPEG("JPEG error #%d") with its message code, running out of memory as EOutOfResources;
// its warnings are not shown.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TJpegReader {
public:
  // Reads the header of the data, which must outlive the reader.
  TJpegReader(const uint8_t* data, size_t size);
  ~TJpegReader();
  TJpegReader(const TJpegReader&) = delete;
  TJpegReader& operator=(const TJpegReader&) = delete;

  // The picture's own size, from its header.
  int Width() const;
  int Height() const;

  // Chooses the smallest of libjpeg's scales 1/8, 1/4, 1/2 and 1 whose output still covers
  // width x height (the full size when none does). Before Start.
  void ScaleToCover(int width, int height);
  // libjpeg's own memory for one decoding is kept to this many bytes; more fails as
  // EOutOfResources. Before Start.
  void LimitMemory(size_t bytes);

  // Starts decoding; from then on the output size is known.
  void Start();
  int OutputWidth() const;
  int OutputHeight() const;
  // Decodes the next row into `row`, OutputWidth() pixels of 3 bytes (blue, green, red); false
  // when there is no row left or the data gives none.
  bool ReadRow(uint8_t* row);
  // Ends the decoding; reports data that libjpeg finds short or damaged at the end.
  void Finish();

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

// Decodes JPEG data no larger than needed to cover a box of width x height pixels: at the
// smallest of libjpeg's scales that still covers it, then averaged over blocks of pixels
// while rows come in, so that nothing much larger than the box is ever held. A memory limit
// other than 0 bounds libjpeg's own memory as LimitMemory does.
TReducedPicture DecodeJpegToCover(const uint8_t* data, size_t size, int width, int height, size_t memoryLimit = 0);
