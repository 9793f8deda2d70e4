#pragma once
// An uncompressed BMP file written a band of rows at a time, each band at its place, into a
// new file beside the one it replaces (TReplacingFile): the old file stays as it was until the
// new one is whole, and a write that fails half-way leaves it untouched.

#include <windows.h>

#include <cstdint>
#include <string>

#include "formats/BmpFormat.h"
#include "win/system/Files.h"

class TBmpBandWriter {
public:
  // Makes the new file with the layout's headers. "Cannot create file %s", with the target's
  // name, when it cannot be made. The new file is removed unless it replaced the target.
  TBmpBandWriter(TFilePath target, const TBmpLayout& layout);

  // The colour table, which goes before the rows: the layout's number of entries.
  void WriteColorTable(const RGBQUAD* colors);
  // Rows [firstRow, firstRow + rows) of the picture (0 is the top row), as the file stores
  // them: bottom row first, each row padded. "Stream write error" when they cannot be written.
  void WriteRows(uint32_t firstRow, uint32_t rows, const void* storedRows);
  // Puts the new file in the target's place, as TReplacingFile::Commit does, with its failures.
  void Commit();

private:
  TReplacingFile FFile;
  TBmpLayout FLayout;
};
