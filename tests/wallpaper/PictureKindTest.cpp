#include "wallpaper/PictureKind.h"

#include <gtest/gtest.h>

struct KindCase {
  const char* Caption;
  const char* Extension;
  TGraphicKind Kind;
};

TEST(PictureKind, ChosenByTheExtensionOfTheCaptionInAnyCase) {
  const KindCase cases[] = {
      {"sea.bmp", "bmp", gkBitmap},      {"sea.Bmp", "Bmp", gkBitmap},     {"anim.gif", "gif", gkBitmap},
      {"anim.GIF", "GIF", gkBitmap},     {"sky.jpg", "jpg", gkJpeg},       {"sky.Jpeg", "Jpeg", gkJpeg},
      {"sky.JPEG", "JPEG", gkJpeg},      {"icon.ico", "ico", gkIcon},      {"plan.emf", "emf", gkMetafile},
      {"plan.Wmf", "Wmf", gkMetafile},   {"shot.png", "png", gkNone},      {"README", "", gkNone},
      {"photo.jpe", "jpe", gkNone},      {"a.tar.jpg", "jpg", gkJpeg},     {"trailing.", "", gkNone},
      {"лес.jpg", "jpg", gkJpeg},        {"фото.бмп", "бмп", gkNone},      {"sky.jpg ", "jpg ", gkNone},
      {"dir.jpg\\name", "", gkNone},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(FileExtension(c.Caption), c.Extension) << c.Caption;
    EXPECT_EQ(PictureKindOfCaption(c.Caption), c.Kind) << c.Caption;
  }
}
