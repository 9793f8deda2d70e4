#pragma once
// The work bitmap of a Windows bitmap or a JPEG picture, made a band of rows at a time: the
// picture is never held whole, so pictures far larger than the address space render. The
// file holds exactly the bytes that a white raster of the display, of the picture's size,
// with the picture drawn on it, would be written as: the display's depth, the same headers,
// the same rows. It is made beside the old work bitmap, which it replaces only once it is
// whole: a picture that fails to read leaves the old one as it was.
//
// Failures: "Cannot open file %s" and the reader's own messages ("Bitmap image is not valid",
// "JPEG error #%d", "Stream read error"); "Out of system resources" for a size that no BMP
// file can hold; "Cannot create file %s" (the work bitmap's name) and "Stream write error"
// when the work bitmap cannot be written.

#include <string>

#include "win/system/FilePath.h"

// The work bitmap's full name: "Solvanta Wallpaper.bmp" in the Windows directory (which ends
// in a backslash).
std::string WorkBitmapIn(const std::string& windowsDir);

void RenderBitmapFile(const TFilePath& picture, const TFilePath& workBitmap);
void RenderJpegFile(const TFilePath& picture, const TFilePath& workBitmap);
