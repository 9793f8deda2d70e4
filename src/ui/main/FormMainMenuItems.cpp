// The two popup menus of the window: the tray menu and the picture list's menu.

#include "ui/main/FormMain.h"

#include "ui/WindowLayout.h"
#include "win/Menus.h"

namespace {

// One item of a menu description: a component of the form, linked into `parent`.
TMenuItem* AddMenuItem(TComponent& owner, TMenuItem& parent, const char* name, const char* caption,
                       TNotifyEvent onClick = {}) {
  // Ownership and place in the menu are separate: callers pass the form as `owner` throughout,
  // while `parent` is a menu's root or, for the mode items, another item.
  TMenuItem& item = TComponent::Create<TMenuItem>(owner);
  item.SetName(name);
  item.SetCaption(caption);
  item.OnClick = std::move(onClick);
  // Linked last, so the item enters the menu with its name, caption and handler already set.
  parent.Add(item);
  return &item;
}

}  // namespace

// Stores each item in a member of the form, so that other methods can reach it later. It has to
// run before the tray icon is given PopupMenuMain.
void TFormMain::CreateMenus() {
  PopupMenuMain = &TComponent::Create<TPopupMenu>(*this);
  PopupMenuMain->SetName("PopupMenuMain");
  TMenuItem& tray = PopupMenuMain->Items();
  MenuAbout = AddMenuItem(*this, tray, "MenuAbout", "О программе...", Bind(this, &TFormMain::MenuAboutClick));
  MenuHelp = AddMenuItem(*this, tray, "MenuHelp", "Справка...", Bind(this, &TFormMain::MenuHelpClick));
  // The "-" caption draws a dividing line; with no handler passed, OnClick stays empty.
  N7 = AddMenuItem(*this, tray, "N7", "-");
  MenuExit = AddMenuItem(*this, tray, "MenuExit", "Выход", Bind(this, &TFormMain::MenuExitClick));
  N2 = AddMenuItem(*this, tray, "N2", "-");
  // Created without text, because the wording depends on whether the timer runs.
  MenuStartStop = AddMenuItem(*this, tray, "MenuStartStop", "", Bind(this, &TFormMain::MenuStartStopClick));
  N5 = AddMenuItem(*this, tray, "N5", "-");
  MenuSetup = AddMenuItem(*this, tray, "MenuSetup", "Настройка...", Bind(this, &TFormMain::MenuSetupClick));

  PopupMenuPicture = &TComponent::Create<TPopupMenu>(*this);
  PopupMenuPicture->SetName("PopupMenuPicture");
  // The root item of the picture menu: what is added to it forms the top level, in the order of
  // the calls.
  TMenuItem& list = PopupMenuPicture->Items();
  MenuSelectAll = AddMenuItem(*this, list, "MenuSelectAll", "Выделить все",
                              Bind(this, &TFormMain::MenuSelectAllClick));
  MenuDeselectAll = AddMenuItem(*this, list, "MenuDeselectAll", "Снять выделение",
                                Bind(this, &TFormMain::MenuDeselectAllClick));
  N3 = AddMenuItem(*this, list, "N3", "-");
  // Becomes a submenu through the three items added to it below, so it has to exist before them
  // and takes no handler of its own.
  MenuSetMode = AddMenuItem(*this, list, "MenuSetMode", "Установить режим");
  MenuSubItemCenter = AddMenuItem(*this, *MenuSetMode, "MenuSubItemCenter", "В центре",
                                  Bind(this, &TFormMain::MenuSubItemCenterClick));
  MenuSubItemTile = AddMenuItem(*this, *MenuSetMode, "MenuSubItemTile", "Размножить",
                                Bind(this, &TFormMain::MenuSubItemTileClick));
  MenuSubItemStratch = AddMenuItem(*this, *MenuSetMode, "MenuSubItemStratch", "Растянуть",
                                   Bind(this, &TFormMain::MenuSubItemStratchClick));
  N1 = AddMenuItem(*this, list, "N1", "-");
  MenuPictureDelete = AddMenuItem(*this, list, "MenuPictureDelete", "Удалить",
                                  Bind(this, &TFormMain::MenuPictureDeleteClick));
  MenuPictureAdd = AddMenuItem(*this, list, "MenuPictureAdd", "Добавить...",
                               Bind(this, &TFormMain::MenuPictureAddClick));
  MenuPictureClearAll = AddMenuItem(*this, list, "MenuPictureClearAll", "Удалить все",
                                    Bind(this, &TFormMain::MenuPictureClearAllClick));
  N4 = AddMenuItem(*this, list, "N4", "-");
  // Stands alone after the last separator, apart from the commands that delete or add pictures.
  MenuPictureSetCurrentAsWP = AddMenuItem(*this, list, "MenuPictureSetCurrentAsWP", "Сделать текущий фоном",
                                          Bind(this, &TFormMain::MenuPictureSetCurrentAsWPClick));
}
