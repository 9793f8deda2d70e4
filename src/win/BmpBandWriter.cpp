/*
 * Builds a bitmap in a ".new" file beside the target, which stays untouched until Commit. The
 * constructor writes the headers; rows and colour table may then come in any order, as each write
 * seeks first.
 */
#include "win/BmpBandWriter.h"

#include "base/Exceptions.h"
#include "win/Files.h"

TBmpBandWriter::TBmpBandWriter(std::string target, const TBmpLayout& layout)
    : FTarget(std::move(target)), FNewFile(FTarget + ".new"), FLayout(layout) {
  FFile.Reset(CreateFileA(FNewFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!FFile) throw EFCreateError(Format("Cannot create file %s", FTarget.c_str()));
  const auto headers = BmpHeaders(FLayout);
  WriteExactly(FFile.Get(), headers.data(), headers.size());
}

TBmpBandWriter::~TBmpBandWriter() {
  if (FCommitted) return;
  FFile.Reset();
  DeleteFileA(FNewFile.c_str());
}

void TBmpBandWriter::WriteColorTable(const RGBQUAD* colors) {
  SeekTo(FFile.Get(), kBmpFileHeaderSize + kBmpInfoHeaderSize);
  WriteExactly(FFile.Get(), colors, FLayout.ColorTableEntries * sizeof(RGBQUAD));
}

void TBmpBandWriter::WriteRows(uint32_t firstRow, uint32_t rows, const void* storedRows) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(BmpRowsOffset(FLayout, firstRow, rows));
  // SeekTo would report a failed move as a read error, so the pointer is moved here.
  if (!SetFilePointerEx(FFile.Get(), at, nullptr, FILE_BEGIN)) throw EStreamError("Stream write error");
  WriteExactly(FFile.Get(), storedRows, static_cast<size_t>(rows) * FLayout.RowSize);
}

void TBmpBandWriter::Commit() {
  // The handle shares nothing, so it must be closed before the rename. If the move fails,
  // FCommitted stays false and the destructor deletes the new file.
  FFile.Reset();
  if (!MoveFileExA(FNewFile.c_str(), FTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    throw EFCreateError(Format("Cannot create file %s", FTarget.c_str()));
  FCommitted = true;
}
