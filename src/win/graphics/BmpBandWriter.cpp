/*
 * Writes the headers on construction, then seeks before each part, so bands may come in any order
 * before Commit.
 */
#include "win/graphics/BmpBandWriter.h"

#include "base/Exceptions.h"
#include "win/system/Files.h"

TBmpBandWriter::TBmpBandWriter(TFilePath target, const TBmpLayout& layout) : FFile(std::move(target)), FLayout(layout) {
  const auto headers = BmpHeaders(FLayout);
  FFile.Write(headers.data(), headers.size());
}

void TBmpBandWriter::WriteColorTable(const RGBQUAD* colors) {
  SeekTo(FFile.Handle(), kBmpFileHeaderSize + kBmpInfoHeaderSize, "Stream write error");
  FFile.Write(colors, FLayout.ColorTableEntries * sizeof(RGBQUAD));
}

void TBmpBandWriter::WriteRows(uint32_t firstRow, uint32_t rows, const void* storedRows) {
  // Rows are stored bottom up: in a picture of 100 rows, rows 0 to 9 lie after the 90 others.
  SeekTo(FFile.Handle(), BmpRowsOffset(FLayout, firstRow, rows), "Stream write error");
  FFile.Write(storedRows, static_cast<size_t>(rows) * FLayout.RowSize);
}

void TBmpBandWriter::Commit() { FFile.Commit(); }
