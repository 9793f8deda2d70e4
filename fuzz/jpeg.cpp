// JPEG data through libjpeg as our reader drives it: the header, the output size at the scale
// that covers the preview box, the decoding into a bounded picture, our error handler.

#include <cstddef>
#include <cstdint>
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    TJpegReader reader(data, size);
    reader.ScaleToCover(150, 105);
    if (static_cast<uint64_t>(reader.Width()) * reader.Height() > kDecodeLimit) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  try {
    const TReducedPicture reduced = DecodeJpegToCover(data, size, 150, 105, kMemoryLimit);
    if (reduced.Pixels.size() != static_cast<size_t>(reduced.Width) * reduced.Height * 3) __builtin_trap();
  } catch (const std::exception&) {
  }
  try {
    TJpegReader reader(data, size);
    reader.LimitMemory(kMemoryLimit);
    reader.Start();
    std::vector<uint8_t> row(static_cast<size_t>(reader.OutputWidth()) * 3);
    while (reader.ReadRow(row.data())) {
    }
    reader.Finish();
  } catch (const std::exception&) {
  }
  return 0;
}
