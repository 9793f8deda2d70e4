/*
 * Moves file bytes in bounded chunks and turns a failed or empty transfer into an exception. A
 * replacement is written to a new file beside its target; Commit flushes, closes and moves it over
 * the target, or copies the bytes across when the move is refused for access or sharing. Until
 * Commit succeeds, the destructor deletes the new file. Files left by a killed program are
 * recognised later by their names alone, so the code that makes a name and the code that matches
 * it must change together.
 */
#include "win/system/Files.h"

#include <algorithm>
#include <cctype>

#include "base/Exceptions.h"

namespace {
// ReadFile and WriteFile move at most this much per call, so a huge picture never asks for
// one enormous transfer.
constexpr DWORD kChunk = 16u << 20;

// A new file is named after its target, with eight hexadecimal digits of its own and an ending
// no picture, list or shortcut has: "korvex.ini.0A1B2C3D.korvex-new".
const wchar_t kNewFileEnding[] = L".korvex-new";
// Must equal the width in NewFileNameOf's "%08lX", since the matching below finds the ending by
// this count.
constexpr int kNewFileDigits = 8;
// Names tried before the folder is taken to refuse new files.
constexpr uint32_t kNewFileTries = 64;

TFilePath NewFileNameOf(const TFilePath& target, uint32_t number) {
  return target + WideOfAnsi(Format(".%08lX", static_cast<unsigned long>(number))) + kNewFileEnding;
}

// isxdigit accepts only unsigned char values. Without the range test U+0130 would be cut to 0x30
// and pass as the digit 0.
bool IsHexDigit(wchar_t c) { return c < 0x80 && std::isxdigit(static_cast<unsigned char>(c)); }

bool IsNewFileNameOf(const std::wstring& targetName, const std::wstring& name) {
  const size_t digitsAt = targetName.size() + 1;
  const std::wstring ending = kNewFileEnding;
  // For "a.ini" the digits start at 6 and the ending has 11 characters, so only names of 6 + 8 +
  // 11 = 25 pass. This also keeps the indexes below in range.
  if (name.size() != digitsAt + kNewFileDigits + ending.size()) return false;
  if (name.compare(0, targetName.size(), targetName) != 0 || name[targetName.size()] != L'.') return false;
  for (int i = 0; i < kNewFileDigits; ++i)
    if (!IsHexDigit(name[digitsAt + i])) return false;
  return name.compare(digitsAt + kNewFileDigits, ending.size(), ending) == 0;
}

// A search handle is closed by FindClose, not CloseHandle, so it cannot use the file traits.
struct FindHandle {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { FindClose(h); }
};
using UniqueFind = UniqueHandle<FindHandle>;
}  // namespace

UniqueFile OpenFileForReading(const TFilePath& path) {
  UniqueFile file(CreateFileW(path.Wide().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) throw EFOpenError(Format("Cannot open file %s", path.Ansi().c_str()));
  return file;
}

uint64_t FileSizeOf(HANDLE file) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) throw EStreamError("Stream read error");
  return static_cast<uint64_t>(size.QuadPart);
}

void SeekTo(HANDLE file, uint64_t offset, const char* failure) {
  LARGE_INTEGER distance{};
  distance.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file, distance, nullptr, FILE_BEGIN)) throw EStreamError(failure);
}

void ReadExactly(HANDLE file, void* buffer, size_t size) {
  auto* at = static_cast<uint8_t*>(buffer);
  while (size > 0) {
    // The smaller value is taken in size_t before the cast, so a size beyond 32 bits is not cut.
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, kChunk));
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with 0 bytes; without that test the loop would
    // never end.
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

std::vector<uint8_t> ReadAllOf(HANDLE file) {
  const uint64_t size = FileSizeOf(file);
  // Refused before the buffer is allocated; the limit also lets the size fit a 32-bit size_t.
  if (size > 0x7FFFFFFF) throw EStreamError("Stream read error");
  // The size is the whole file's but reading starts at the current position, so a handle already
  // read from would run short and throw.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  ReadExactly(file, bytes.data(), bytes.size());
  return bytes;
}

// The temporary owner lives to the end of the full expression, so the file stays open during the
// read.
std::vector<uint8_t> ReadWholeFile(const TFilePath& path) { return ReadAllOf(OpenFileForReading(path).Get()); }

TReplacingFile::TReplacingFile(TFilePath target) : FTarget(std::move(target)) {
  // The names are tried in order; one made with CREATE_NEW belongs to this object alone, even
  // when another program tries the same names at the same time.
  for (uint32_t number = 0; number < kNewFileTries; ++number) {
    FNewFile = NewFileNameOf(FTarget, number);
    FFile.Reset(CreateFileW(FNewFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (FFile) return;
    // Read before GetFileAttributesW can overwrite it. Access denied is ambiguous: an existing
    // folder of that name causes it, but so does a parent folder that refuses new files, hence the
    // look at the attributes.
    const DWORD error = GetLastError();
    // A file or a folder of that name is in the way: the next name is tried.
    const bool taken =
        error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
        (error == ERROR_ACCESS_DENIED && GetFileAttributesW(FNewFile.c_str()) != INVALID_FILE_ATTRIBUTES);
    if (!taken) break;
  }
  throw EFCreateError(Format("Cannot create file %s", FTarget.Ansi().c_str()));
}

TReplacingFile::~TReplacingFile() {
  if (FCommitted) return;
  // The file was opened without sharing, so it must be closed before it can be deleted.
  FFile.Reset();
  DeleteFileW(FNewFile.c_str());
}

void TReplacingFile::Commit() {
  // Flushed before it is put in place: a power cut after the replace finds the new bytes.
  if (!FlushFileBuffers(FFile.Get())) throw EStreamError("Stream write error");
  // The unshared handle would block the move, and the reopening in WriteOverTarget too.
  FFile.Reset();
  if (!MoveFileExW(FNewFile.c_str(), FTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
      throw EFCreateError(Format("Cannot create file %s", FTarget.Ansi().c_str()));
    WriteOverTarget();
    // The copy leaves the new file behind, and the destructor skips it once FCommitted is set. If
    // the copy throws, the flag stays false and the destructor deletes it.
    DeleteFileW(FNewFile.c_str());
  }
  FCommitted = true;
}

void TReplacingFile::WriteOverTarget() {
  // OPEN_EXISTING does not truncate, so the old bytes are still there if opening the source fails.
  // Sharing both ways admits handles others already hold, provided those share writing.
  UniqueFile target(CreateFileW(FTarget.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!target) throw EFCreateError(Format("Cannot create file %s", FTarget.Ansi().c_str()));
  UniqueFile source = OpenFileForReading(FNewFile);
  // At least 1 byte, at most kChunk: a 40 MB file gets a 16 MB buffer and is copied as 16, 16 and
  // 8.
  std::vector<uint8_t> chunk(static_cast<size_t>(std::clamp<uint64_t>(FileSizeOf(source.Get()), 1, kChunk)));
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr))
      throw EStreamError("Stream write error");
    if (got == 0) break;
    WriteExactly(target.Get(), chunk.data(), got);
  }
  // Cuts off the old tail: 10 new bytes over 25 old ones would otherwise leave 15 behind.
  if (!SetEndOfFile(target.Get()) || !FlushFileBuffers(target.Get())) throw EStreamError("Stream write error");
}

void ReplaceFileWithBytes(const TFilePath& target, const void* bytes, size_t size) {
  TReplacingFile file(target);
  file.Write(bytes, size);
  file.Commit();
}

void RemoveLeftoverReplacements(const TFilePath& target) {
  const std::wstring& path = target.Wide();
  const size_t slash = path.find_last_of(L'\\');
  // Keeps the trailing backslash so a found name can be appended directly; empty for a bare file
  // name.
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
  const std::wstring targetName = path.substr(folder.size());
  WIN32_FIND_DATAW found{};
  // The pattern is wider than the name's shape: for "a.ini" it also finds
  // "a.ini.b.0000000A.korvex-new", which belongs to "a.ini.b". IsNewFileNameOf sorts those out.
  UniqueFind find(FindFirstFileW((path + L".*" + kNewFileEnding).c_str(), &found));
  if (!find) return;
  do {
    // In a do-while, continue still evaluates the condition, so the search moves on.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (IsNewFileNameOf(targetName, found.cFileName)) DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(find.Get(), &found));
}
