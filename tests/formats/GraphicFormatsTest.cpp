/*
 * Checks how a file's extension is cut from its path and how an extension is matched to a kind of
 * picture.
 */
#include "formats/GraphicFormats.h"

#include <gtest/gtest.h>

#include <utility>

// A dot in a folder's name does not count, so "C:\a.b\name" has no extension. The letters keep
// their case.
TEST(GraphicFormats, ExtensionIsTheTextAfterTheLastDotOfTheName) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Pictures\\sea.JPG", "JPG"}, {"C:\\a.b\\name", ""},      {"C:\\dir\\archive.tar.jpeg", "jpeg"},
      {"name.", ""},                    {"noext", ""},              {"C:sky.bmp", "bmp"},
      {"C:\\Фото\\лес.Ico", "Ico"},
  };
  for (const auto& [path, extension] : cases) EXPECT_EQ(FileExtension(path), extension) << path;
}

// The whole extension must match, so neither "jpe" nor "bmpx" passes for a longer or shorter one.
TEST(GraphicFormats, RegisteredExtensionsMatchInAnyCase) {
  const std::pair<const char*, TGraphicKind> cases[] = {
      {"bmp", gkBitmap}, {"BMP", gkBitmap},   {"ico", gkIcon},  {"Wmf", gkMetafile}, {"EMF", gkMetafile},
      {"jpg", gkJpeg},   {"JPEG", gkJpeg},    {"jPeG", gkJpeg}, {"gif", gkNone},     {"png", gkNone},
      {"", gkNone},      {"jpe", gkNone},     {"bmpx", gkNone},
  };
  for (const auto& [extension, kind] : cases) EXPECT_EQ(RegisteredGraphicKind(extension), kind) << extension;
}
