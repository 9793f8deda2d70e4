#pragma once

#include <cstdint>
#include <string>

// The 54 bytes of headers of an uncompressed 24-bit BMP file of width x height, bottom row
// first, written field by field (so that tests do not take them from the code they test). Its
// file size counts the rows, padded to four bytes each; its image size is left 0, as
// uncompressed files may.
std::string Bitmap24FileHeaders(uint32_t width, uint32_t height);
