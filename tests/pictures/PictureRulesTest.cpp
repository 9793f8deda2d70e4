// The row rules: the list file numbers of the modes, the parts of a path, the current index
// after a delete.

#include <gtest/gtest.h>

#include <vector>

#include "pictures/PictureRules.h"

namespace {

TEST(WallpaperMode, NumbersAreThoseOfTheListFile) {
  EXPECT_EQ(0, wmCenter);
  EXPECT_EQ(1, wmTile);
  EXPECT_EQ(2, wmStretch);
}

TEST(WallpaperMode, ListFileValues) {
  EXPECT_EQ("0", ListFileValueOfMode(wmCenter));
  EXPECT_EQ("1", ListFileValueOfMode(wmTile));
  EXPECT_EQ("2", ListFileValueOfMode(wmStretch));
  const struct {
    const char* value;
    TWallpaperMode mode;
  } cases[] = {
      {"0", wmCenter},    {"1", wmTile},       {"2", wmStretch},     {"00", wmCenter},
      {"+1", wmTile},     {"-0", wmCenter},    {"3", wmStretch},     {"-1", wmStretch},
      {"10", wmStretch},  {"21", wmStretch},   {"99999999999999999999", wmStretch},
      {"abc", wmStretch}, {"1a", wmStretch},   {"+", wmStretch},     {"", wmStretch},
      {"000000000000000000001", wmTile}, {"-2147483649", wmStretch}, {" 1", wmStretch},
      {"b\\sea.jpg", wmStretch},  // the tail of a path that held "="
  };
  for (const auto& c : cases) EXPECT_EQ(c.mode, ModeOfListFileValue(c.value)) << c.value;
}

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

TEST(PicturePath, APathWithAnEqualsSignCannotBeAListFileKey) {
  EXPECT_TRUE(PathFitsListFile("C:\\Pictures\\sea.jpg"));
  EXPECT_TRUE(PathFitsListFile("C:\\Картинки\\море (2).jpg"));
  EXPECT_FALSE(PathFitsListFile("C:\\Pictures\\a=b.jpg"));
  EXPECT_FALSE(PathFitsListFile("C:\\x=y\\sea.jpg"));
}

TEST(PicturePath, DriveRootIsStableOverManyCycles) {
  std::string path = "C:\\sea.jpg";
  for (int cycle = 0; cycle < 10; ++cycle) path = FullPathOfRow(DirectoryOfPath(path), FileNameOfPath(path));
  EXPECT_EQ("C:\\sea.jpg", path);
}

// Deletes the rows in `deleted` as the delete command does: from the lowest index upward,
// each index as it stands when the row is deleted.
int CurrentAfterDeleting(int rowCount, int current, const std::vector<int>& deleted) {
  for (int index : deleted) {
    --rowCount;
    current = CurrentIndexAfterDelete(current, index, rowCount);
  }
  return current;
}

TEST(CurrentIndex, DeleteRule) {
  const struct {
    std::vector<int> deleted;  // indices at the moment of each delete
    int expected;
  } cases[] = {
      {{1}, 2},              // a row before the current one: the same picture stays current
      {{3}, 3},              // the current row: the next one takes its index
      {{4}, 3},              // a row after it: nothing changes
      {{3, 3}, 0},           // the current row and the last: back to row 0
      {{0, 0, 0, 0, 0}, -1}, // everything
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, CurrentAfterDeleting(5, 3, c.deleted));
}

// Deleting many rows at once ends where deleting them one by one from the first ends, with
// the current row before, inside, between and after the deleted ranges.
TEST(CurrentIndex, ManyRowsAtOnceFollowTheRuleRowByRow) {
  const int rowCount = 40;
  const std::vector<std::vector<int>> deletions = {
      {},
      {0},
      {39},
      {5, 6, 7, 8, 20, 21, 22, 39},    // ranges inside and at the end
      {0, 1, 2, 10, 11, 30, 31, 32},   // ranges at the start and in the middle
  };
  for (const std::vector<int>& deleted : deletions) {
    std::vector<int> whenTheirTurnComes;
    for (size_t k = 0; k < deleted.size(); ++k) whenTheirTurnComes.push_back(deleted[k] - static_cast<int>(k));
    for (int current = 0; current < rowCount; ++current) {
      SCOPED_TRACE(testing::Message() << "current " << current << ", " << deleted.size() << " rows deleted");
      EXPECT_EQ(CurrentAfterDeleting(rowCount, current, whenTheirTurnComes),
                CurrentIndexAfterDeletingRows(current, deleted, rowCount));
    }
  }
  std::vector<int> every(rowCount);
  for (int i = 0; i < rowCount; ++i) every[static_cast<size_t>(i)] = i;
  EXPECT_EQ(-1, CurrentIndexAfterDeletingRows(17, every, rowCount));
  // A few by hand: rows 0..9, rows 2..4 and 8 deleted.
  EXPECT_EQ(1, CurrentIndexAfterDeletingRows(1, {2, 3, 4, 8}, 10));  // before: stays
  EXPECT_EQ(2, CurrentIndexAfterDeletingRows(3, {2, 3, 4, 8}, 10));  // inside: the row after the range
  EXPECT_EQ(3, CurrentIndexAfterDeletingRows(6, {2, 3, 4, 8}, 10));  // between: moves up by three
  EXPECT_EQ(0, CurrentIndexAfterDeletingRows(8, {2, 3, 4, 8, 9}, 10));  // the last rows: row 0
}

TEST(CurrentIndex, DeletingTheLastCurrentRowGoesToRowZero) {
  EXPECT_EQ(0, CurrentIndexAfterDelete(4, 4, 4));
  EXPECT_EQ(-1, CurrentIndexAfterDelete(0, 0, 0));
}

}  // namespace
