// The picture open dialog's filter: all formats first, then one entry per format, and the
// form the system's dialogs take.

#include <gtest/gtest.h>

#include "formats/PictureFilter.h"

TEST(PictureFilter, AllFormatsFirstThenOnePerFormatNewestFirst) {
  EXPECT_EQ(PictureFilter(PictureFormats()),
            "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
            "|JPEG Image File (*.jpg)|*.jpg"
            "|JPEG Image File (*.jpeg)|*.jpeg"
            "|Bitmaps (*.bmp)|*.bmp"
            "|Icons (*.ico)|*.ico"
            "|Enhanced Metafiles (*.emf)|*.emf"
            "|Metafiles (*.wmf)|*.wmf");
}

TEST(PictureFilter, SystemFormEndsEachPartAndTheWholeWithAZero) {
  EXPECT_EQ(SystemFilter("All (*.a)|*.a|A (*.a)|*.a"), std::string("All (*.a)\0*.a\0A (*.a)\0*.a\0\0", 27));
}
