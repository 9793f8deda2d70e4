#pragma once
// What the renderer tests check a work bitmap against.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/PictureFormats.h"
#include "support/ExceptionMessage.h"

// The work bitmap that a whole raster of the display makes of a picture: the picture drawn at
// its own size on a white device-compatible raster of that size, and the raster written as a
// BMP file. The renderer must give exactly these bytes, whatever way it goes. The bytes of
// that file for the picture file at `path`, read as `kind`; `scratch` is a file it may write.
std::string WholeRasterWorkBitmap(const std::string& path, TPictureKind kind, const std::string& scratch);

// Where two byte strings first differ, for a message that can be read.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected);

// The names of the files beside the work bitmap whose names begin with its own.
std::vector<std::string> WorkBitmapFamily(const std::string& workBitmap);

// The name's text from its last dot, dot included.
std::string Extension(const std::string& name);
