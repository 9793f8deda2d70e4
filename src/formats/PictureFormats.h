#pragma once
// The picture file formats that the graphics classes read: the one table of their extensions,
// readers and names. Plain C++: no window system is needed to choose a reader.

#include <span>
#include <string>

enum class TPictureKind { pkNone, pkBitmap, pkJpeg, pkIcon, pkMetafile };
using enum TPictureKind;

// A picture format the graphics classes read: a file extension, the reader that takes it and
// the name the open dialog gives it. Another extension of a kind already read is one row here;
// a new kind also needs its picture class in win/graphics/PictureClasses.cpp and its case in the
// renderer.
struct TPictureFormat {
  const char* Extension;  // without the dot, in lower case: "jpg"
  TPictureKind Kind;
  const char* Description;  // "JPEG Image File"
};

// Every format, in the order the open dialog offers them: the order of the table.
std::span<const TPictureFormat> PictureFormats();

// The extension of a file path: the text after the last dot of its file name, without the
// dot; empty when the name has no dot ("C:\a.b\name" has none).
std::string FileExtension(const std::string& path);
// The same for a path in wide characters, as the system's wide calls take it.
std::wstring FileExtension(const std::wstring& path);

// Whether two extensions are the same, compared without regard to the letter case of a to z.
bool SameExtension(const std::string& extension, const char* other);
bool SameExtension(const std::wstring& extension, const char* other);

// The kind of the format of an extension (given without its dot), compared without regard to
// letter case; every extension that no format has gives pkNone.
TPictureKind RegisteredPictureKind(const std::string& extension);
// The same for an extension in wide characters; no format's extension has a letter outside
// ASCII, so one that has gives pkNone.
TPictureKind RegisteredPictureKind(const std::wstring& extension);
