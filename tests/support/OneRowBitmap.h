#pragma once

#include <string>

// The bytes of a 24-bit BMP file `width` pixels wide and one high, every byte of its row
// `fill`. The work bitmap has the shown picture's own size, so such a picture's width tells
// which one was shown.
std::string OneRowBitmapBytes(int width, char fill);
// The width that a BMP file's information header gives, 0 while there is no such file.
int BitmapFileWidth(const std::string& path);
