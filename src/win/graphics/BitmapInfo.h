#pragma once
// What reading a BMP file into a DIB section takes, for the Windows bitmap and for the file read
// in bands: the DIB header made from the file's headers, and the DIB section made from it.

#include <windows.h>

#include <cstdint>

#include "formats/BmpFormat.h"
#include "win/system/Handles.h"

// A BITMAPINFO with room for a full colour table, or for the three masks of bit fields.
struct TBitmapInfo {
  BITMAPINFOHEADER Header{};
  RGBQUAD Colors[256]{};

  BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// "Bitmap image is not valid".
[[noreturn]] void InvalidBitmap();

// A DIB section of this header, with its pixels at `bits`; "Out of system resources" when none
// can be made.
UniqueHBitmap NewDibSection(const BITMAPINFO* info, void** bits);

// Reads the headers of a BMP file from its start, and makes the DIB header that holds its
// pixels at their own depth, height and row order. "Bitmap image is not valid" when they do
// not describe a picture that the file holds.
TBmpInfo ReadBmpHeaders(HANDLE file, uint64_t fileSize, TBitmapInfo& dib);
