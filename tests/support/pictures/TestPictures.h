#pragma once
// The picture files that tests/support/pictures/make_test_pictures.py writes at build time,
// and an independent reader for the BMP files that the program writes.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The Windows path of a test picture.
std::string TestPicture(const std::string& name);
// The pixels PIL reads from a test picture (its .rgb file): rows top first, R G B.
std::vector<uint8_t> TestPictureRgb(const std::string& name);

// Metafiles whose records the system's player trusts: played, each hangs the player or makes
// it read outside its tables.
inline const std::vector<std::string> kHostileMetafiles = {
    "zero-record.emf",    "size9-record.emf",   "pen-handle.emf",    "text-offset.emf",  "polyline-count.emf",
    "inverted-frame.emf", "overflow-frame.emf", "select-object.wmf", "delete-object.wmf"};
// Metafiles whose shapes reach thousands of frames past their frame, which would keep the
// player busy.
inline const std::vector<std::string> kHugeShapeMetafiles = {"huge-ellipse.emf", "huge-ellipse.wmf"};
// Metafiles whose drawing stays near its frame but asks the player for minutes of work: lines of
// a dashed wide pen, a long path widened by a wide pen and filled, a long path stroked and filled
// with one, polygons of as many edges as a record holds.
inline const std::vector<std::string> kCostlyMetafiles = {"dashed-lines.emf", "widened-path.emf", "stroked-path.emf",
                                                          "huge-polygon.emf", "huge-polygon.wmf"};

// Names a case of a table of pictures by its `File`, without the extension.
struct NamedByPictureFile {
  template <typename TestParamInfo>
  std::string operator()(const TestParamInfo& info) const {
    const std::string name = info.param.File;
    return name.substr(0, name.find('.'));
  }
};

// A BMP file read field by field, for checking what the program wrote.
struct TBmpFileView {
  explicit TBmpFileView(std::string bytes);

  uint16_t U16(size_t offset) const;
  uint32_t U32(size_t offset) const;
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

  // The header fields by name.
  uint32_t FileSize() const { return U32(2); }
  uint32_t PixelOffset() const { return U32(10); }
  int32_t Width() const { return I32(18); }
  int32_t Height() const { return I32(22); }
  uint16_t BitsPerPixel() const { return U16(28); }
  uint32_t Compression() const { return U32(30); }
  uint32_t ImageSize() const { return U32(34); }
  uint32_t ColorsUsed() const { return U32(46); }
  uint32_t RowSize() const { return (static_cast<uint32_t>(Width()) * BitsPerPixel() + 31) / 32 * 4; }

  // The colour of pixel (x, y), y = 0 at the top, for 8, 16 (5-5-5), 24 and 32 bits per pixel;
  // 16-bit colours come back with their 5 bits in the high bits of each byte.
  COLORREF Pixel(int x, int y) const;

  std::string Bytes;
};
