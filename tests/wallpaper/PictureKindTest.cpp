#include "wallpaper/PictureKind.h"

#include <gtest/gtest.h>

struct KindCase {
  const char* Caption;
  const char* Extension;
  TGraphicKind Kind;
};

TEST(PictureKind, ChosenByTheUpperCasedExtensionOfTheCaption) {
  const KindCase cases[] = {
      {"sea.bmp", ".BMP", gkBitmap},      {"sea.Bmp", ".BMP", gkBitmap},     {"anim.gif", ".GIF", gkBitmap},
      {"anim.GIF", ".GIF", gkBitmap},     {"sky.jpg", ".JPG", gkJpeg},       {"sky.Jpeg", ".JPEG", gkJpeg},
      {"sky.JPEG", ".JPEG", gkJpeg},      {"icon.ico", ".ICO", gkIcon},      {"plan.emf", ".EMF", gkMetafile},
      {"plan.Wmf", ".WMF", gkMetafile},   {"shot.png", ".PNG", gkNone},      {"README", "", gkNone},
      {"photo.jpe", ".JPE", gkNone},      {"a.tar.jpg", ".JPG", gkJpeg},     {"trailing.", ".", gkNone},
      {"лес.jpg", ".JPG", gkJpeg},        {"фото.бмп", ".бмп", gkNone},     {"sky.jpg ", ".JPG ", gkNone},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(UpperCasedExtension(c.Caption), c.Extension) << c.Caption;
    EXPECT_EQ(PictureKindOfExtension(UpperCasedExtension(c.Caption)), c.Kind) << c.Caption;
  }
}
