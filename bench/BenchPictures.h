#pragma once
// The JPEG test pictures of the benchmarks, written with libjpeg-turbo, and its decoder for the
// baselines that read them.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

// Writes a JPEG of width x height at this quality; `pixel(x, y, rgb)` gives each pixel's three
// bytes, row by row from the top, left to right.
template <typename Pixel>
void WriteJpeg(const std::string& path, int width, int height, int quality, Pixel&& pixel) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixel(x, y, &row[static_cast<size_t>(x) * 3]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

// A photograph-like picture: gradients under fine texture and noise, so that its file is as
// large as a photograph's of that size. `detailBits` sets how strong the texture and the noise
// are: texture of 0 .. 2^bits - 1, noise of -2^(bits-1) .. 2^(bits-1) - 1.
inline void WriteTestJpeg(const std::string& path, int width, int height, int quality, int detailBits) {
  const int textureMask = (1 << detailBits) - 1, noiseMiddle = 1 << (detailBits - 1);
  uint32_t noise = 12345;
  WriteJpeg(path, width, height, quality, [&](int x, int y, uint8_t* rgb) {
    noise = noise * 1664525u + 1013904223u;
    const int grain = static_cast<int>(noise >> (32 - detailBits)) - noiseMiddle;
    const int texture = ((x / 7) ^ (y / 5)) & textureMask;
    rgb[0] = static_cast<uint8_t>(std::clamp(x * 200 / width + texture + grain, 0, 255));
    rgb[1] = static_cast<uint8_t>(std::clamp(y * 220 / height + grain, 0, 255));
    rgb[2] = static_cast<uint8_t>(std::clamp(255 - (x + y) * 255 / (width + height) + texture, 0, 255));
  });
}

// libjpeg-turbo's decoder over an open file, the header read; `Info` is set up further and
// decoded from by its user. The decoder is destroyed and the file closed at the end.
class JpegDecoder {
public:
  explicit JpegDecoder(FILE* file) : FFile(file) {
    Info.err = jpeg_std_error(&FErrors);
    jpeg_create_decompress(&Info);
    jpeg_stdio_src(&Info, FFile);
    jpeg_read_header(&Info, TRUE);
  }
  ~JpegDecoder() {
    jpeg_destroy_decompress(&Info);
    std::fclose(FFile);
  }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  jpeg_decompress_struct Info{};

private:
  jpeg_error_mgr FErrors{};
  FILE* FFile;
};
