/*
 * Runs tables of paths and extensions through two lookups: FileExtension drops the dot but keeps
 * the letters' case, and RegisteredPictureKind takes that dotless form in any case.
 */
#include "formats/PictureFormats.h"

#include <gtest/gtest.h>

#include <utility>

TEST(PictureFormats, ExtensionIsTheTextAfterTheLastDotOfTheName) {
  // The dot in "C:\\a.b\\name" belongs to a folder, so the result is empty.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Pictures\\sea.JPG", "JPG"},
      {"C:\\a.b\\name", ""},
      {"C:\\dir\\archive.tar.jpeg", "jpeg"},
      {"name.", ""},
      {"noext", ""},
      {"C:sky.bmp", "bmp"},
      {"C:\\Фото\\лес.Ico", "Ico"},
  };
  for (const auto& [path, extension] : cases) EXPECT_EQ(FileExtension(path), extension) << path;
}

TEST(PictureFormats, RegisteredExtensionsMatchInAnyCase) {
  // "jpe" and "bmpx" pin whole-text matching: neither a beginning nor a longer form counts.
  const std::pair<const char*, TPictureKind> cases[] = {
      {"bmp", pkBitmap}, {"BMP", pkBitmap}, {"ico", pkIcon},  {"Wmf", pkMetafile}, {"EMF", pkMetafile},
      {"jpg", pkJpeg},   {"JPEG", pkJpeg},  {"jPeG", pkJpeg}, {"gif", pkNone},     {"png", pkNone},
      {"", pkNone},      {"jpe", pkNone},   {"bmpx", pkNone},
  };
  for (const auto& [extension, kind] : cases) EXPECT_EQ(RegisteredPictureKind(extension), kind) << extension;
}
