// The file name and the directory of a path, and the full path joined from them.

#include <gtest/gtest.h>

#include <string>

#include "pictures/PicturePathParts.h"

namespace {

// Splits paths into directory and file name and joins them again, requiring the original path
// back, with a drive root, a colon without a backslash and a bare file name as the edge cases.
TEST(PicturePath, FileNameDirectoryAndFullPath) {
  const struct {
    const char* path;
    const char* fileName;
    const char* directory;
  } cases[] = {
      {"C:\\Pictures\\sea.jpg", "sea.jpg", "C:\\Pictures"},
      {"C:\\sea.jpg", "sea.jpg", "C:\\"},
      {"\\\\server\\share\\sea.jpg", "sea.jpg", "\\\\server\\share"},
      {"C:\\Картинки\\море.jpg", "море.jpg", "C:\\Картинки"},
      {"D:\\a\\b\\c\\deep name.bmp", "deep name.bmp", "D:\\a\\b\\c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.fileName, FileNameOfPath(c.path)) << c.path;
    EXPECT_EQ(c.directory, DirectoryOfPath(c.path)) << c.path;
    // "C:\sea.jpg" gives "C:\" and "sea.jpg", so the join must not add a second backslash here.
    EXPECT_EQ(c.path, FullPathOfRow(DirectoryOfPath(c.path), FileNameOfPath(c.path))) << c.path;
  }
}

TEST(PicturePath, ColonAlsoEndsTheDirectory) {
  EXPECT_EQ("sea.jpg", FileNameOfPath("C:sea.jpg"));
  EXPECT_EQ("C:", DirectoryOfPath("C:sea.jpg"));
  EXPECT_EQ("sea.jpg", FileNameOfPath("sea.jpg"));
  EXPECT_EQ("", DirectoryOfPath("sea.jpg"));
}

TEST(PicturePath, FullPathAddsOneBackslash) {
  EXPECT_EQ("C:\\Pictures\\sea.jpg", FullPathOfRow("C:\\Pictures", "sea.jpg"));
  EXPECT_EQ("C:\\sea.jpg", FullPathOfRow("C:\\", "sea.jpg"));
}

TEST(PicturePath, DriveRootIsStableOverManyCycles) {
  std::string path = "C:\\sea.jpg";
  // Each result feeds the next cycle, so a backslash gained or lost in one join would carry on and
  // show at the end.
  for (int cycle = 0; cycle < 10; ++cycle) path = FullPathOfRow(DirectoryOfPath(path), FileNameOfPath(path));
  EXPECT_EQ("C:\\sea.jpg", path);
}

}  // namespace
