// Popup menus: what the shown menu holds, choosing items with the real mouse, and the links
// between items, sub-menus and menus as either side goes away.

#include "win/controls/Menus.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "support/MenuDriver.h"
#include "support/WineTestSupport.h"

namespace {

class PopupMenus : public testing::Test {
protected:
  TMenuItem& Item(TMenuItem& parent, const char* caption) {
    TMenuItem& item = TComponent::Create<TMenuItem>(FOwner);
    item.SetCaption(caption);
    item.OnClick = [this, caption = std::string(caption)](TObject* Sender) {
      EXPECT_NE(Sender, nullptr);
      // The command runs once the menu has closed.
      FClicks.push_back(caption + (FindWindowA("#32768", nullptr) && IsWindowVisible(FindWindowA("#32768", nullptr))
                                       ? " (open)"
                                       : ""));
    };
    parent.Add(item);
    return item;
  }

  // The picture list's shape: items, separators, a sub-menu of three, a default item.
  TPopupMenu& BuildMenu() {
    TPopupMenu& menu = TComponent::Create<TPopupMenu>(FOwner);
    Item(menu.Items(), "Выделить все");
    Item(menu.Items(), "-");
    TMenuItem& mode = Item(menu.Items(), "Установить режим");
    Item(mode, "В центре");
    Item(mode, "Размножить");
    Item(mode, "Растянуть");
    Item(menu.Items(), "Удалить").SetEnabled(false);
    Item(menu.Items(), "Скрытый").SetVisible(false);
    Item(menu.Items(), "Добавить...").SetDefault(true);
    return menu;
  }

  TComponent FOwner{nullptr};
  std::vector<std::string> FClicks;
};

TEST_F(PopupMenus, ShownMenuHoldsTheVisibleItemsWithTheirStates) {
  TPopupMenu& menu = BuildMenu();
  int popups = 0;
  menu.OnPopup = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &menu);
    ++popups;
  };
  MenuDriver driver;
  menu.Popup(200, 150);
  EXPECT_EQ(popups, 1);
  ASSERT_EQ(driver.TimesShown(), 1);
  EXPECT_EQ(driver.Origin().x, 200);
  EXPECT_EQ(driver.Origin().y, 150);
  const auto& items = driver.Items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].Caption, "Выделить все");
  EXPECT_TRUE(items[1].Separator);
  EXPECT_EQ(items[2].Caption, "Установить режим");
  ASSERT_EQ(items[2].SubItems.size(), 3u);
  EXPECT_EQ(items[2].SubItems[0].Caption, "В центре");
  EXPECT_EQ(items[2].SubItems[2].Caption, "Растянуть");
  EXPECT_EQ(items[3].Caption, "Удалить");
  EXPECT_TRUE(items[3].Disabled);
  EXPECT_EQ(items[4].Caption, "Добавить...");
  EXPECT_TRUE(items[4].Default);
  EXPECT_FALSE(items[0].Default);
  // Closed unchosen: nothing runs.
  EXPECT_TRUE(FClicks.empty());
}

TEST_F(PopupMenus, ChosenItemRunsAfterTheMenuHasClosed) {
  struct Case {
    std::vector<int> Path;
    std::vector<std::string> Clicks;
  };
  const Case cases[] = {
      {{0}, {"Выделить все"}},
      {{4}, {"Добавить..."}},
      {{2, 1}, {"Размножить"}},
      {{2, 2}, {"Растянуть"}},
      {{3}, {}},  // disabled
      {{1}, {}},  // separator
  };
  TPopupMenu& menu = BuildMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Path[0] << (c.Path.size() > 1 ? "+" : ""));
    FClicks.clear();
    MenuDriver driver(c.Path);
    menu.Popup(200, 150);
    // A click on a disabled item or a line leaves the menu open: the driver then closes it.
    EXPECT_EQ(FClicks, c.Clicks);
  }
}

TEST_F(PopupMenus, ClickOfADisabledItemDoesNothing) {
  TMenuItem& item = Item(TComponent::Create<TPopupMenu>(FOwner).Items(), "Удалить");
  item.Click();
  item.SetEnabled(false);
  item.Click();
  EXPECT_EQ(FClicks, (std::vector<std::string>{"Удалить"}));
}

TEST_F(PopupMenus, ItemsAndMenusUnlinkWhicheverGoesFirst) {
  TPopupMenu& menu = BuildMenu();
  TMenuItem& first = *menu.Items().Items(0);
  TMenuItem& mode = *menu.Items().Items(2);
  TMenuItem& centre = *mode.Items(0);
  FOwner.DestroyComponent(centre);
  EXPECT_EQ(mode.Count(), 2);
  EXPECT_EQ(mode.Items(0)->Caption(), "Размножить");
  FOwner.DestroyComponent(first);
  EXPECT_EQ(menu.Items().Count(), 5);
  EXPECT_EQ(menu.Items().Items(0)->Caption(), "-");
  // A sub-menu's parent goes: its items stay, unlinked.
  TMenuItem& tile = *mode.Items(0);
  FOwner.DestroyComponent(mode);
  EXPECT_EQ(tile.Parent(), nullptr);
  // The menu goes: its items stay, unlinked.
  TMenuItem& last = *menu.Items().Items(menu.Items().Count() - 1);
  FOwner.DestroyComponent(menu);
  EXPECT_EQ(last.Parent(), nullptr);
  // Moving an item takes it from its old parent.
  TPopupMenu& other = TComponent::Create<TPopupMenu>(FOwner);
  other.Items().Add(tile);
  other.Items().Insert(0, last);
  EXPECT_EQ(other.Items().Count(), 2);
  EXPECT_EQ(other.Items().IndexOf(tile), 1);
  EXPECT_THROW(tile.Add(tile), EInvalidOperation);
}

}  // namespace
