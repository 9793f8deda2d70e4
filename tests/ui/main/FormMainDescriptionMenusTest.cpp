// The window description's two popup menus: their items in order, captions exact, none
// disabled or hidden, and each bound to its command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MainFormSession.h"
#include "support/MenuDriver.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "win/controls/ListView.h"
#include "win/controls/Menus.h"

namespace {

// Two tests compare the popup menus, item by item, with tables written in menu order; two more
// work the picture list's menu, by clicking items directly and through a context-menu message, and
// read the effect from the form. What was stored is removed before each test, so a test that needs
// rows writes its list file first and only then makes its MainFormSession. The comparison is
// exact: adding, renaming or moving an item needs the same change in its table.
struct ExpectedItem {
  const char* Name;
  const char* Caption;
  bool Command;  // has a click handler
};

void ExpectItems(const TMenuItem& menu, const std::vector<ExpectedItem>& expected) {
  // A wrong count returns from this helper at once, so expected[i] below stays in range. It does
  // not end the calling test, which goes on after the call.
  ASSERT_EQ(menu.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < menu.Count(); ++i) {
    const TMenuItem& item = *menu.Items(i);
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(item.Name(), expected[i].Name);
    EXPECT_EQ(item.Caption(), expected[i].Caption);
    EXPECT_TRUE(item.Enabled());
    EXPECT_TRUE(item.Visible());
    EXPECT_FALSE(item.Default());
    // Asks only whether a handler is set and runs nothing. Separators and MenuSetMode, which just
    // opens its sub menu, are expected to have none.
    EXPECT_EQ(static_cast<bool>(item.OnClick), expected[i].Command);
  }
}

class FormMainMenus : public testing::Test {
protected:
  // Runs before the test body, and so before the session that each body makes as a local. A
  // session held as a fixture member would be constructed before this cleaning.
  void SetUp() override {
    DeleteSolvantaKey();
    RemoveListFile();
  }
};

}  // namespace

TEST_F(FormMainMenus, TheTrayMenuHasItsItemsInOrder) {
  MainFormSession session;
  // Items() is the menu's root item, so its children are read without opening the menu. The count
  // of 8 includes the three separators.
  ExpectItems(session.Form().PopupMenuMain->Items(), {
                                                         {"MenuAbout", "О программе...", true},
                                                         {"MenuHelp", "Справка...", true},
                                                         {"N7", "-", false},
                                                         {"MenuExit", "Выход", true},
                                                         {"N2", "-", false},
                                                         {"MenuStartStop", "Старт", true},
                                                         {"N5", "-", false},
                                                         {"MenuSetup", "Настройка...", true},
                                                     });
}

TEST_F(FormMainMenus, ThePictureListMenuHasItsItemsAndTheModeSubMenu) {
  MainFormSession session;
  TFormMain& form = session.Form();
  ExpectItems(form.PopupMenuPicture->Items(), {
                                                  {"MenuSelectAll", "Выделить все", true},
                                                  {"MenuDeselectAll", "Снять выделение", true},
                                                  {"N3", "-", false},
                                                  {"MenuSetMode", "Установить режим", false},
                                                  {"N1", "-", false},
                                                  {"MenuPictureDelete", "Удалить", true},
                                                  {"MenuPictureAdd", "Добавить...", true},
                                                  {"MenuPictureClearAll", "Удалить все", true},
                                                  {"N4", "-", false},
                                                  {"MenuPictureSetCurrentAsWP", "Сделать текущий фоном", true},
                                              });
  // The count above covers direct children only, ten with the separators, so the three modes need
  // a call of their own.
  ExpectItems(*form.MenuSetMode, {
                                     {"MenuSubItemCenter", "В центре", true},
                                     {"MenuSubItemTile", "Размножить", true},
                                     {"MenuSubItemStratch", "Растянуть", true},
                                 });
}

TEST_F(FormMainMenus, TheModeItemsSetTheModeOfTheSelectedRows) {
  // Two rows, so that the test sees a mode reach the whole selection and not just its first row.
  WriteListFile("[Files]\r\nC:\\p\\a.jpg=0\r\nC:\\p\\b.jpg=0\r\n");
  MainFormSession session;
  TFormMain& form = session.Form();
  form.MenuSelectAll->Click();
  form.MenuSubItemTile->Click();
  EXPECT_EQ(form.PictureModeText(0), "размножить");
  EXPECT_EQ(form.PictureModeText(1), "размножить");
  // The rows are not selected again between clicks, so this also shows that setting a mode keeps
  // the selection.
  form.MenuSubItemStratch->Click();
  EXPECT_EQ(form.PictureModeText(1), "растянуть");
  form.MenuSubItemCenter->Click();
  EXPECT_EQ(form.PictureModeText(0), "в центре");
}

TEST_F(FormMainMenus, ARightClickInTheListOpensItsMenu) {
  WriteListFile("[Files]\r\nC:\\p\\sea.jpg=0\r\nC:\\p\\wood.bmp=1\r\n");
  MainFormSession session;
  TFormMain& form = session.Form();
  form.Show();
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == form.Handle(); }));

  // Must exist before the message is sent: an open popup menu keeps the sending thread in its own
  // message loop until a choice closes it.
  MenuDriver driver({0});  // "Выделить все"
  HWND list = form.ListViewPictures->Handle();
  RECT r;
  GetWindowRect(list, &r);
  // WM_CONTEXTMENU carries screen coordinates, hence the window rectangle. A point 40 pixels down
  // lies below the column header, which is 17 pixels high at 96 per inch.
  SendMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(r.left + 40, r.top + 40));
  // A menu's command can arrive as a message after the menu has closed, so the selection is waited
  // for and not read at once.
  ASSERT_TRUE(PumpMessagesUntil([&] { return form.ListViewPictures->SelCount() == 2; }));
  EXPECT_EQ(driver.TimesShown(), 1);
  // Guards the index below. Position 3 follows two commands and a separator, because separators
  // count as items.
  ASSERT_EQ(driver.Items().size(), 10u);
  EXPECT_EQ(driver.Items()[3].Caption, "Установить режим");
  EXPECT_EQ(driver.Items()[3].SubItems.size(), 3u);
}
