// The rows of the picture list in the main window and the look-up of a path.

#include <gtest/gtest.h>

#include "pictures/PictureListSupport.h"
#include "pictures/PictureRules.h"
#include "support/FormMainProbe.h"
#include "support/WineTestSupport.h"
#include "win/Application.h"
#include "win/ComCtrls.h"
#include "win/StdCtrls.h"

namespace {

class PictureList : public testing::Test {
protected:
  void SetUp() override { RemoveListFile(); }
};

TEST_F(PictureList, ARowHoldsFileNameModeAndDirectory) {
  MainFormSession session;
  TFormMain& form = session.Form();
  form.AddPictureRow("C:\\Pictures\\sea.jpg", kModeTextCenter);
  TListItem& row = form.ListViewPictures->Items()[0];
  EXPECT_EQ("sea.jpg", row.Caption());
  ASSERT_EQ(2, row.SubItems().Count());
  EXPECT_EQ(kModeTextCenter, row.SubItems()[0]);
  EXPECT_EQ("C:\\Pictures", row.SubItems()[1]);
  EXPECT_EQ("C:\\Pictures\\sea.jpg", form.PictureFullPath(0));
  EXPECT_EQ("C:\\Pictures\\sea.jpg", (*FormMainProbe::PicturePaths(form))[0]);
}

TEST_F(PictureList, IndexOfPictureIgnoresCaseInTheUserLocale) {
  MainFormSession session;
  TFormMain& form = session.Form();
  form.AddPictureRow("C:\\Pictures\\lake.jpg", kModeTextCenter);
  form.AddPictureRow("C:\\Картинки\\Море.jpg", kModeTextCenter);
  form.AddPictureRow("C:\\Pictures\\sea.jpg", kModeTextCenter);
  const struct {
    const char* path;
    int index;
  } cases[] = {
      {"c:\\pictures\\SEA.JPG", 2}, {"C:\\Pictures\\sea.jpg", 2}, {"c:\\картинки\\МОРЕ.JPG", 1},
      {"C:\\Pictures\\lake.jpg", 0}, {"C:\\Pictures\\other.jpg", -1}, {"C:\\Pictures\\sea.jp", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.index, form.IndexOfPicture(c.path)) << c.path;
}

TEST_F(PictureList, TheListViewHasItsThreeColumns) {
  MainFormSession session;
  TListView& list = *session.Form().ListViewPictures;
  ASSERT_EQ(3, list.Columns().Count());
  const struct {
    const char* caption;
    int width;
    int minWidth;
  } columns[] = {{"Рисунок", 120, 100}, {"Режим", 70, 0}, {"Путь к файлу", 200, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(columns[i].caption, list.Columns()[i].Caption());
    EXPECT_EQ(columns[i].width, list.Columns()[i].Width());
    EXPECT_EQ(columns[i].minWidth, list.Columns()[i].MinWidth());
  }
  EXPECT_TRUE(list.MultiSelect());
  EXPECT_TRUE(list.ReadOnly());
  EXPECT_FALSE(list.HideSelection());
  EXPECT_TRUE(list.ColumnClick());
  EXPECT_EQ(static_cast<TWinControl*>(session.Form().GroupBoxPictures), list.Parent());
}

TEST_F(PictureList, TheListShowsItsRowsInTheWindow) {
  WriteListFile(
      "[Files]\r\n"
      "C:\\Pictures\\sea.jpg=0\r\n"
      "C:\\Картинки\\море.jpg=1\r\n"
      "C:\\lake.bmp=2\r\n"
      "\\\\server\\share\\hill.wmf=0\r\n");
  MainFormSession session;
  TFormMain& form = session.Form();
  ASSERT_EQ(4, form.PictureCount());
  form.ListViewPictures->Items()[1].SetSelected(true);
  form.Show();
  UpdateWindow(form.Handle());
  Application.ProcessMessages();
  const size_t colours = SaveWindowPicture(form.ListViewPictures->Handle(), ArtefactsDirectory() + "picture-list.bmp");
  EXPECT_GT(colours, 3u) << "rows, header and selection are drawn";
  form.Hide();
}

}  // namespace
