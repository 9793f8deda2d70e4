// The rows of the picture list in the main window and the look-up of a path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "base/WallpaperMode.h"
#include "pictures/PictureListSupport.h"
#include "support/FormMainProbe.h"
#include "support/ScreenCapture.h"
#include "support/WineTestSupport.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/ListView.h"
#include "win/system/WideText.h"
#include "win/window/Application.h"

namespace {

// Runs the picture list inside a real main window. Rows enter through AddPictureRow or from a list
// file the session loads, and are checked through the list items, IndexOfPicture and messages sent
// to the control itself. SetUp removes the list file before each test, so a test sees the rows it
// supplied. A test that wants a list file must write it before it creates its MainFormSession. The
// tests that look at pixels show the form, wait until the paint has reached the screen and then
// read it.
class PictureList : public testing::Test {
protected:
  void SetUp() override { RemoveListFile(); }
};

TEST_F(PictureList, ARowHoldsFileNameModeAndDirectory) {
  MainFormSession session;
  TFormMain& form = session.Form();
  form.AddPictureRow(TFilePath::FromAnsi("C:\\Pictures\\sea.jpg"), kModeTextCenter);
  TListItem& row = form.ListViewPictures->Items()[0];
  EXPECT_EQ("sea.jpg", row.Caption());
  // Stops the test on a wrong count, because the next two checks index both sub-items.
  ASSERT_EQ(2, row.SubItems().Count());
  EXPECT_EQ(kModeTextCenter, row.SubItems()[0]);
  EXPECT_EQ("C:\\Pictures", row.SubItems()[1]);
  EXPECT_EQ("C:\\Pictures\\sea.jpg", form.PictureFullPath(0));
  EXPECT_TRUE(form.PictureFile(0) == TFilePath(L"C:\\Pictures\\sea.jpg"));
}

TEST_F(PictureList, IndexOfPictureIgnoresCaseAlone) {
  MainFormSession session;
  TFormMain& form = session.Form();
  form.AddPictureRow(TFilePath::FromAnsi("C:\\Pictures\\lake.jpg"), kModeTextCenter);
  form.AddPictureRow(TFilePath::FromAnsi("C:\\Картинки\\Море.jpg"), kModeTextCenter);
  form.AddPictureRow(TFilePath::FromAnsi("C:\\Pictures\\sea.jpg"), kModeTextCenter);
  // Each row has its own index, so a hit on the wrong row fails as a miss does. "sea.jp" is a mere
  // prefix of row 2's name and the empty path names nothing; both must give -1.
  const struct {
    const char* path;
    int index;
  } cases[] = {
      {"c:\\pictures\\SEA.JPG", 2},
      {"C:\\Pictures\\sea.jpg", 2},
      {"c:\\картинки\\МОРЕ.JPG", 1},
      {"C:\\Pictures\\lake.jpg", 0},
      {"C:\\Pictures\\other.jpg", -1},
      {"C:\\Pictures\\sea.jp", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.index, form.IndexOfPicture(WideOfAnsi(c.path))) << c.path;
}

// Names the code page cannot hold are found by their real names, as the file system tells
// them apart; a path that an earlier version stored in the code page ("?" for each letter it
// lacks) finds the first row that reads so.
TEST_F(PictureList, IndexOfPictureFindsNamesInAnyScript) {
  MainFormSession session;
  TFormMain& form = session.Form();
  form.AddPictureRow(TFilePath(L"C:\\Pictures\\stra\u00DFe.jpg"), kModeTextCenter);
  form.AddPictureRow(TFilePath(L"C:\\Pictures\\\U0001F600.jpg"), kModeTextCenter);
  form.AddPictureRow(TFilePath(L"C:\\Pictures\\\U0001F601.jpg"), kModeTextCenter);
  form.AddPictureRow(TFilePath(L"C:\\Pictures\\caf\u00E9.jpg"), kModeTextCenter);
  form.AddPictureRow(TFilePath(L"C:\\Pictures\\strasse.jpg"), kModeTextCenter);
  const struct {
    std::wstring path;
    int index;
  } cases[] = {
      {L"C:\\Pictures\\STRA\u00DFE.JPG", 0}, {L"C:\\Pictures\\strasse.jpg", 4},
      {L"C:\\Pictures\\\U0001F601.jpg", 2},  {L"C:\\Pictures\\CAF\u00C9.jpg", 3},
      {L"C:\\Pictures\\cafe\u0301.jpg", -1}, {L"C:\\Pictures\\cafe.jpg", -1},
      {L"C:\\Pictures\\??.jpg", 1},          {L"C:\\Pictures\\caf?.jpg", 3},
      {L"C:\\Pictures\\stra?e.jpg", 0},      {L"C:\\Pictures\\?.jpg", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.index, form.IndexOfPicture(c.path)) << Utf8OfWide(c.path);
}

TEST_F(PictureList, TheListViewHasItsThreeColumns) {
  MainFormSession session;
  TListView& list = *session.Form().ListViewPictures;
  // Must hold before the loop below, which indexes all three columns.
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
  // The rows cover the mode numbers 0, 1 and 2, a Cyrillic path, a file in a drive's root, whose
  // directory keeps its backslash, and a network share.
  WriteListFile(
      "[Files]\r\n"
      "C:\\Pictures\\sea.jpg=0\r\n"
      "C:\\Картинки\\море.jpg=1\r\n"
      "C:\\lake.bmp=2\r\n"
      "\\\\server\\share\\hill.wmf=0\r\n");
  MainFormSession session;
  TFormMain& form = session.Form();
  ASSERT_EQ(4, form.PictureCount());
  // A selected row is painted in highlight colours, so the background has to be found cell by cell
  // further down, not once for the whole list.
  form.ListViewPictures->Items()[1].SetSelected(true);
  form.Show();
  HWND list = form.ListViewPictures->Handle();
  // RDW_UPDATENOW has the control paint before the call returns; the wait below is for that paint
  // to show on the screen, without which the pixels read later could be stale.
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(list); }));

  // The texts the control draws, row by row, column by column.
  const std::vector<std::vector<std::string>> expected = {
      {"sea.jpg", "в центре", "C:\\Pictures"},
      {"море.jpg", "размножить", "C:\\Картинки"},
      {"lake.bmp", "растянуть", "C:\\"},
      {"hill.wmf", "в центре", "\\\\server\\share"},
  };
  ASSERT_EQ(ListView_GetItemCount(list), 4);
  RECT client;
  GetClientRect(list, &client);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      char text[260] = {};
      ListView_GetItemText(list, row, column, text, sizeof(text));
      EXPECT_EQ(expected[static_cast<size_t>(row)][static_cast<size_t>(column)], text);
      // On the screen the cell holds its text, not only its background.
      RECT cell{};
      // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: top holds the column and
      // left the part wanted. Both must be set before the message is sent.
      cell.top = column;
      cell.left = LVIR_LABEL;
      ASSERT_TRUE(SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell)));
      // For column 0 the sub-item rectangle can span the whole row, and the text of the other
      // columns would then count as this cell's. The item's own label rectangle replaces it.
      if (column == 0) ListView_GetItemRect(list, row, &cell, LVIR_LABEL);
      // Keeps the cell within the list, so that no pixels of neighbouring windows are counted. A
      // cell wholly out of view becomes empty, has width 0 and is skipped by the next line.
      IntersectRect(&cell, &cell, &client);
      if (cell.right - cell.left < 20) continue;  // (nearly) scrolled out of sight
      // ScreenPixels reads in screen coordinates; the rectangle is converted as two points, its
      // top left and bottom right corners.
      MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&cell), 2);
      // The cell's background is its commonest colour; the text is what differs from it.
      const std::vector<std::uint32_t> pixels = ScreenPixels(cell);
      std::map<std::uint32_t, int> counts;
      for (std::uint32_t pixel : pixels) ++counts[pixel];
      int background = 0;
      for (const auto& [pixel, count] : counts) background = std::max(background, count);
      // Smoothed letters have many shades, so everything but the background counts as ink: of 1000
      // pixels with 940 in the commonest colour, 60 are inked.
      const int inked = static_cast<int>(pixels.size()) - background;
      EXPECT_GT(inked, 5) << "no text drawn";
    }
  }
  SaveWindowPicture(list, ArtefactsDirectory() + "picture-list.png");
  form.Hide();
}

// Names outside the code page, from a list file in UTF-8: the control holds each real name,
// and draws it so that names differing in such a letter alone look different.
TEST_F(PictureList, NamesOutsideTheCodePageShowAsThemselves) {
  // The order matters: rows 0 and 1, and rows 2 and 3, are the pairs whose pictures are compared
  // at the end.
  const std::vector<std::wstring> names = {L"Ωmega.bmp", L"Ψmega.bmp", L"café.bmp", L"cafè.bmp", L"Θάλασσα.bmp"};
  // The three leading bytes are the UTF-8 byte order mark, followed by names in the same encoding.
  std::string text = "\xEF\xBB\xBF[Files]\r\n";
  for (const std::wstring& name : names) text += Utf8OfWide(L"C:\\Pictures\\" + name) + "=0\r\n";
  WriteListFile(text);
  MainFormSession session;
  TFormMain& form = session.Form();
  ASSERT_EQ(static_cast<int>(names.size()), form.PictureCount());
  form.Show();
  HWND list = form.ListViewPictures->Handle();
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(list); }));
  std::vector<std::vector<std::uint32_t>> cells;
  for (int row = 0; row < form.PictureCount(); ++row) {
    SCOPED_TRACE(row);
    wchar_t text[260] = {};
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = 260;
    // Asks with the wide message, since the text would lose these letters on its way through the
    // code page. The buffer length is given in characters, not bytes.
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    EXPECT_TRUE(names[static_cast<size_t>(row)] == text) << AnsiOfWide(text);
    RECT cell{};
    ListView_GetItemRect(list, row, &cell, LVIR_LABEL);
    MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&cell), 2);
    cells.push_back(ScreenPixels(cell));
  }
  // The row count asserted earlier guarantees that these four cells exist.
  EXPECT_NE(cells[0], cells[1]) << "the first two Greek names look alike";
  EXPECT_NE(cells[2], cells[3]) << "the two accented names look alike";
  SaveWindowPicture(list, ArtefactsDirectory() + "picture-list-names-outside-the-code-page.png");
  form.Hide();
}

}  // namespace
