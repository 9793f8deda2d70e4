#include "wallpaper/PictureKind.h"

#include <gtest/gtest.h>

struct KindCase {
  const wchar_t* Caption;
  const wchar_t* Extension;
  TPictureKind Kind;
};

TEST(PictureKind, ChosenByTheExtensionOfTheCaptionInAnyCase) {
  const KindCase cases[] = {
      {L"sea.bmp", L"bmp", pkBitmap},       {L"sea.Bmp", L"Bmp", pkBitmap},        {L"anim.gif", L"gif", pkBitmap},
      {L"anim.GIF", L"GIF", pkBitmap},      {L"sky.jpg", L"jpg", pkJpeg},          {L"sky.Jpeg", L"Jpeg", pkJpeg},
      {L"sky.JPEG", L"JPEG", pkJpeg},       {L"icon.ico", L"ico", pkIcon},         {L"plan.emf", L"emf", pkMetafile},
      {L"plan.Wmf", L"Wmf", pkMetafile},    {L"shot.png", L"png", pkNone},         {L"README", L"", pkNone},
      {L"photo.jpe", L"jpe", pkNone},       {L"a.tar.jpg", L"jpg", pkJpeg},        {L"trailing.", L"", pkNone},
      {L"лес.jpg", L"jpg", pkJpeg},         {L"фото.бмп", L"бмп", pkNone},         {L"sky.jpg ", L"jpg ", pkNone},
      {L"dir.jpg\\name", L"", pkNone},      {L"\U0001F600.bmp", L"bmp", pkBitmap}, {L"x.\u0167if", L"\u0167if", pkNone},
      {L"x.\u0142mp", L"\u0142mp", pkNone},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(FileExtension(c.Caption), c.Extension) << c.Caption;
    EXPECT_EQ(PictureKindOfCaption(c.Caption), c.Kind) << c.Caption;
  }
}
