/*
 * Checks that the text after a caption's last dot, in its original case, is taken as the
 * extension, and that this picks the picture kind whatever the case of its letters.
 */
#include "wallpaper/PictureKind.h"

#include <gtest/gtest.h>

struct KindCase {
  const char* Caption;
  const char* Extension;
  TPictureKind Kind;
};

TEST(PictureKind, ChosenByTheExtensionOfTheCaptionInAnyCase) {
  // A dot before a backslash belongs to a folder, so "dir.jpg\name" has no extension; "sky.jpg "
  // keeps its space and matches no kind.
  const KindCase cases[] = {
      {"sea.bmp", "bmp", pkBitmap},    {"sea.Bmp", "Bmp", pkBitmap}, {"anim.gif", "gif", pkBitmap},
      {"anim.GIF", "GIF", pkBitmap},   {"sky.jpg", "jpg", pkJpeg},   {"sky.Jpeg", "Jpeg", pkJpeg},
      {"sky.JPEG", "JPEG", pkJpeg},    {"icon.ico", "ico", pkIcon},  {"plan.emf", "emf", pkMetafile},
      {"plan.Wmf", "Wmf", pkMetafile}, {"shot.png", "png", pkNone},  {"README", "", pkNone},
      {"photo.jpe", "jpe", pkNone},    {"a.tar.jpg", "jpg", pkJpeg}, {"trailing.", "", pkNone},
      {"лес.jpg", "jpg", pkJpeg},      {"фото.бмп", "бмп", pkNone},  {"sky.jpg ", "jpg ", pkNone},
      {"dir.jpg\\name", "", pkNone},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(FileExtension(c.Caption), c.Extension) << c.Caption;
    EXPECT_EQ(PictureKindOfCaption(c.Caption), c.Kind) << c.Caption;
  }
}
