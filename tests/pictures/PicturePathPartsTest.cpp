// The file name and the directory of a path, and the full path joined from them.

#include <gtest/gtest.h>

#include <string>

#include "pictures/PicturePathParts.h"

namespace {

// Checks that a path splits into file name and directory and joins back to the same text. The
// functions work on strings alone, so the files need not exist. A directory loses its closing
// backslash except at a drive's root, and the join has to allow for both forms.
TEST(PicturePath, FileNameDirectoryAndFullPath) {
  const struct {
    const wchar_t* path;
    const wchar_t* fileName;
    const wchar_t* directory;
  } cases[] = {
      {L"C:\\Pictures\\sea.jpg", L"sea.jpg", L"C:\\Pictures"},
      {L"C:\\sea.jpg", L"sea.jpg", L"C:\\"},
      {L"\\\\server\\share\\sea.jpg", L"sea.jpg", L"\\\\server\\share"},
      {L"C:\\Картинки\\море.jpg", L"море.jpg", L"C:\\Картинки"},
      {L"D:\\a\\b\\c\\deep name.bmp", L"deep name.bmp", L"D:\\a\\b\\c"},
      {L"C:\\\u0398\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1\\\U0001F600.bmp", L"\U0001F600.bmp",
       L"C:\\\u0398\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.fileName, FileNameOfPath(c.path)) << c.path;
    EXPECT_EQ(c.directory, DirectoryOfPath(c.path)) << c.path;
    EXPECT_EQ(c.path, FullPathOfRow(DirectoryOfPath(c.path), FileNameOfPath(c.path))) << c.path;
  }
}

// With neither a backslash nor a colon the whole text is the file name and the directory is empty.
TEST(PicturePath, ColonAlsoEndsTheDirectory) {
  EXPECT_EQ(L"sea.jpg", FileNameOfPath(L"C:sea.jpg"));
  EXPECT_EQ(L"C:", DirectoryOfPath(L"C:sea.jpg"));
  EXPECT_EQ(L"sea.jpg", FileNameOfPath(L"sea.jpg"));
  EXPECT_EQ(L"", DirectoryOfPath(L"sea.jpg"));
}

// The separator is added only where the directory does not already end in one.
TEST(PicturePath, FullPathAddsOneBackslash) {
  EXPECT_EQ(L"C:\\Pictures\\sea.jpg", FullPathOfRow(L"C:\\Pictures", L"sea.jpg"));
  EXPECT_EQ(L"C:\\sea.jpg", FullPathOfRow(L"C:\\", L"sea.jpg"));
}

TEST(PicturePath, DriveRootIsStableOverManyCycles) {
  std::wstring path = L"C:\\sea.jpg";
  // A backslash lost or doubled at the root would remain or pile up over the rounds.
  for (int cycle = 0; cycle < 10; ++cycle) path = FullPathOfRow(DirectoryOfPath(path), FileNameOfPath(path));
  EXPECT_EQ(L"C:\\sea.jpg", path);
}

}  // namespace
