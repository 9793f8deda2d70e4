/*
 * Wraps the system's file calls so that a failure becomes an exception and a transfer is either
 * complete or an error. Reads and writes start at the handle's current position and advance it, so
 * callers seek first when they need another place.
 */
#include "win/Files.h"

#include <algorithm>

#include "base/Exceptions.h"

namespace {
// ReadFile and WriteFile move at most this much per call, so a huge picture never asks for
// one enormous transfer.
constexpr DWORD kChunk = 16u << 20;
}  // namespace

UniqueFile OpenFileForReading(const TFilePath& path) {
  UniqueFile file(CreateFileW(path.Wide().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) throw EFOpenError(Format("Cannot open file %s", path.Ansi().c_str()));
  return file;
}

UniqueFile CreateFileForWriting(const TFilePath& path) {
  UniqueFile file(CreateFileW(path.Wide().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw EFCreateError(Format("Cannot create file %s", path.Ansi().c_str()));
  return file;
}

uint64_t FileSizeOf(HANDLE file) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) throw EStreamError("Stream read error");
  return static_cast<uint64_t>(size.QuadPart);
}

// An offset past the end of the file is accepted here; a read from there then fails in
// ReadExactly.
void SeekTo(HANDLE file, uint64_t offset) {
  LARGE_INTEGER distance{};
  distance.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file, distance, nullptr, FILE_BEGIN)) throw EStreamError("Stream read error");
}

void ReadExactly(HANDLE file, void* buffer, size_t size) {
  auto* at = static_cast<uint8_t*>(buffer);
  while (size > 0) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, kChunk));
    DWORD got = 0;
    // A successful read of 0 bytes means the end of the file; without that test the loop would
    // never finish. A request for 40 MB takes at least three calls: 16, 16 and 8.
    if (!ReadFile(file, at, wanted, &got, nullptr) || got == 0) throw EStreamError("Stream read error");
    at += got;
    size -= got;
  }
}

void WriteExactly(HANDLE file, const void* buffer, size_t size) {
  const auto* at = static_cast<const uint8_t*>(buffer);
  while (size > 0) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, kChunk));
    DWORD written = 0;
    if (!WriteFile(file, at, wanted, &written, nullptr) || written == 0) throw EStreamError("Stream write error");
    at += written;
    size -= written;
  }
}

std::vector<uint8_t> ReadWholeFile(const TFilePath& path) {
  UniqueFile file = OpenFileForReading(path);
  const uint64_t size = FileSizeOf(file.Get());
  // Checked before the cast, because a 32-bit size_t would cut a larger size short. An empty file
  // passes and gives an empty vector.
  if (size > 0x7FFFFFFF) throw EStreamError("Stream read error");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  ReadExactly(file.Get(), bytes.data(), bytes.size());
  return bytes;
}
