#pragma once
// Whole-file reading and writing for the graphics classes, with the messages of the program's
// file streams: "Cannot open file %s", "Cannot create file %s", "Stream read error",
// "Stream write error". Paths go to the wide-character calls, so a name in any script opens.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win/FilePath.h"
#include "win/Handles.h"

// Opens an existing file for reading; others may read it meanwhile, but not write it.
UniqueFile OpenFileForReading(const TFilePath& path);
// Creates the file, or empties it when it exists, for writing.
UniqueFile CreateFileForWriting(const TFilePath& path);

uint64_t FileSizeOf(HANDLE file);
void SeekTo(HANDLE file, uint64_t offset);
// Reads exactly `size` bytes; a file that ends sooner fails with "Stream read error".
void ReadExactly(HANDLE file, void* buffer, size_t size);
void WriteExactly(HANDLE file, const void* buffer, size_t size);

// The whole content of a file opened as above.
std::vector<uint8_t> ReadWholeFile(const TFilePath& path);
