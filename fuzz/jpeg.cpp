// JPEG data through the one reader as the program drives it: read as it decodes from a stream
// that hands the bytes out in pieces, as the file source does, then decoded in bands of 4-byte
// pixels as the render decodes, and to cover the preview box from a buffer as a kept picture
// is read; and once more from a stream that fails part-way, whose failure must come out as it
// was raised. Each band must come whole, in order, and the rows must add up to the picture.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "formats/JpegReader.h"

namespace {
// Pictures declared larger than this many pixels are not decoded here (decoding them takes
// longer than a run allows); their header is still read and their scale chosen.
constexpr uint64_t kDecodeLimit = 1u << 20;
// libjpeg's own memory for one decoding: enough for the coefficients of a progressive picture
// of that size (2 bytes a sample, three samples a pixel), with room to spare.
constexpr size_t kMemoryLimit = 8 * kDecodeLimit;
// The render's bands hold about this many bytes here (fewer than the render's, so that small
// pictures take several).
constexpr size_t kBandBytes = 64u << 10;

struct TStreamFailure : std::exception {};

// The data in pieces of varying size, as reads of a file may come; past `failAt` bytes a read
// raises.
class TPieces {
public:
  TPieces(const uint8_t* data, size_t size, size_t failAt) : FData(data), FSize(size), FFailAt(failAt) {}

  size_t Read(uint8_t* buffer, size_t size) {
    static constexpr size_t kPieces[] = {1, 2, 7, 64, 4093, 65536};
    if (FAt >= FFailAt) {
      Raised = true;
      throw TStreamFailure();
    }
    const size_t piece = std::min({size, kPieces[FReads++ % std::size(kPieces)], FSize - FAt, FFailAt - FAt});
    std::memcpy(buffer, FData + FAt, piece);
    FAt += piece;
    return piece;
  }

  bool Raised = false;

private:
  const uint8_t* FData;
  size_t FSize, FFailAt;
  size_t FAt = 0, FReads = 0;
};

// Decodes from the stream in the render's bands; false when the picture is too large to decode here.
bool DecodeInBands(TPieces& pieces) {
  TJpegStreamSource source([&](uint8_t* buffer, size_t size) { return pieces.Read(buffer, size); });
  TJpegReader reader(source);
  if (static_cast<uint64_t>(reader.Width()) * reader.Height() > kDecodeLimit) return false;
  reader.LimitMemory(kMemoryLimit);
  const size_t rowBytes = static_cast<size_t>(reader.OutputWidth()) * 4;
  const int bandRows = static_cast<int>(std::max<size_t>(1, kBandBytes / rowBytes));
  std::vector<uint8_t> band(rowBytes * bandRows);
  int nextRow = 0;
  reader.Decode(
      4, bandRows,
      [&](int row) {
        if (row < nextRow || row >= nextRow + bandRows) __builtin_trap();
        return band.data() + rowBytes * static_cast<size_t>(row - nextRow);
      },
      [&](int firstRow, int rows) {
        if (firstRow != nextRow || rows <= 0 || rows > bandRows) __builtin_trap();
        for (int row = 0; row < rows; ++row)
          for (size_t x = 3; x < rowBytes; x += 4)
            if (band[rowBytes * row + x] != 0) __builtin_trap();
        nextRow += rows;
      });
  if (nextRow != reader.OutputHeight()) __builtin_trap();
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    TPieces pieces(data, size, size);
    if (!DecodeInBands(pieces)) return 0;
  } catch (const std::exception&) {
  }
  try {
    TJpegReader reader(data, size);
    reader.LimitMemory(kMemoryLimit);
    const TReducedPicture reduced = DecodeToCover(reader, 150, 105);
    if (reduced.Pixels.size() != static_cast<size_t>(reduced.Width) * reduced.Height * 3) __builtin_trap();
  } catch (const std::exception&) {
  }
  TPieces failing(data, size, size / 2);
  try {
    DecodeInBands(failing);
    if (failing.Raised) __builtin_trap();  // the failure was lost
  } catch (const TStreamFailure&) {
    if (!failing.Raised) __builtin_trap();
  } catch (const std::exception&) {
    if (failing.Raised) __builtin_trap();  // the failure came out as another
  }
  return 0;
}
