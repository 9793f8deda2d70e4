// The comparison of picture paths in the user's locale, and the sort keys that stand for it.

#include <gtest/gtest.h>

#include "pictures/PicturePathComparison.h"

namespace {

// Compares every ordered pair of the sample paths, each with itself too, and requires equal keys
// just where SamePicturePath says equal, so neither test can replace the other wrongly.
TEST(PicturePathComparison, SortKeysAreEqualExactlyWhenTheComparisonCallsPathsEqual) {
  // The soft hyphen's literal is split because "b" would otherwise be read as another hex digit of
  // \xAD.
  const char* names[] = {
      "C:\\Pictures\\sea.jpg",
      "c:\\PICTURES\\SEA.JPG",
      "C:\\Pictures\\sea.jpeg",
      "C:\\Pictures\\sea .jpg",
      "C:\\Картинки\\Море.jpg",
      "c:\\КАРТИНКИ\\море.JPG",
      "C:\\картинки\\море.jpg",
      "C:\\Картинки\\Mope.jpg",
      "C:\\ёлка.jpg",
      "C:\\Ёлка.jpg",
      "C:\\елка.jpg",
      "C:\\co-op.jpg",
      "C:\\coop.jpg",
      "C:\\co'op.jpg",
      "C:\\Ґ.jpg",
      "C:\\ґ.jpg",
      "C:\\Ї.jpg",
      "C:\\ї.jpg",
      "C:\\a\xAD"
      "b.jpg",
      "C:\\ab.jpg",
      "C:\\№1.jpg",
      "C:\\N1.jpg",
      "",
      " ",
  };
  for (const char* a : names)
    for (const char* b : names)
      EXPECT_EQ(SamePicturePath(a, b), PicturePathKey(a) == PicturePathKey(b)) << a << " | " << b;
}

}  // namespace
