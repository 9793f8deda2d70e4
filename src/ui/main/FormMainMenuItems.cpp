// The two popup menus of the window: the tray menu and the picture list's menu.

#include "ui/main/FormMain.h"

#include "win/Menus.h"

namespace {

// One item of a menu description: a component of the form, linked into `parent`.
TMenuItem* AddMenuItem(TComponent& owner, TMenuItem& parent, const char* name, const char* caption,
                       TNotifyEvent onClick = {}) {
  TMenuItem& item = TComponent::Create<TMenuItem>(owner);
  item.SetName(name);
  item.SetCaption(caption);
  item.OnClick = std::move(onClick);
  parent.Add(item);
  return &item;
}

}  // namespace

void TFormMain::CreateMenus() {
  PopupMenuMain = &TComponent::Create<TPopupMenu>(*this);
  PopupMenuMain->SetName("PopupMenuMain");
  TMenuItem& tray = PopupMenuMain->Items();
  MenuAbout = AddMenuItem(*this, tray, "MenuAbout", "О программе...", [this](TObject* Sender) { MenuAboutClick(Sender); });
  MenuHelp = AddMenuItem(*this, tray, "MenuHelp", "Справка...", [this](TObject* Sender) { MenuHelpClick(Sender); });
  N7 = AddMenuItem(*this, tray, "N7", "-");
  MenuExit = AddMenuItem(*this, tray, "MenuExit", "Выход", [this](TObject* Sender) { MenuExitClick(Sender); });
  N2 = AddMenuItem(*this, tray, "N2", "-");
  MenuStartStop = AddMenuItem(*this, tray, "MenuStartStop", "", [this](TObject* Sender) { MenuStartStopClick(Sender); });
  N5 = AddMenuItem(*this, tray, "N5", "-");
  MenuSetup = AddMenuItem(*this, tray, "MenuSetup", "Настройка...", [this](TObject* Sender) { MenuSetupClick(Sender); });

  PopupMenuPicture = &TComponent::Create<TPopupMenu>(*this);
  PopupMenuPicture->SetName("PopupMenuPicture");
  TMenuItem& list = PopupMenuPicture->Items();
  MenuSelectAll = AddMenuItem(*this, list, "MenuSelectAll", "Выделить все",
                              [this](TObject* Sender) { MenuSelectAllClick(Sender); });
  MenuDeselectAll = AddMenuItem(*this, list, "MenuDeselectAll", "Снять выделение",
                                [this](TObject* Sender) { MenuDeselectAllClick(Sender); });
  N3 = AddMenuItem(*this, list, "N3", "-");
  MenuSetMode = AddMenuItem(*this, list, "MenuSetMode", "Установить режим");
  MenuSubItemCenter = AddMenuItem(*this, *MenuSetMode, "MenuSubItemCenter", "В центре",
                                  [this](TObject* Sender) { MenuSubItemCenterClick(Sender); });
  MenuSubItemTile = AddMenuItem(*this, *MenuSetMode, "MenuSubItemTile", "Размножить",
                                [this](TObject* Sender) { MenuSubItemTileClick(Sender); });
  MenuSubItemStratch = AddMenuItem(*this, *MenuSetMode, "MenuSubItemStratch", "Растянуть",
                                   [this](TObject* Sender) { MenuSubItemStratchClick(Sender); });
  N1 = AddMenuItem(*this, list, "N1", "-");
  MenuPictureDelete = AddMenuItem(*this, list, "MenuPictureDelete", "Удалить",
                                  [this](TObject* Sender) { MenuPictureDeleteClick(Sender); });
  MenuPictureAdd = AddMenuItem(*this, list, "MenuPictureAdd", "Добавить...",
                               [this](TObject* Sender) { MenuPictureAddClick(Sender); });
  MenuPictureClearAll = AddMenuItem(*this, list, "MenuPictureClearAll", "Удалить все",
                                    [this](TObject* Sender) { MenuPictureClearAllClick(Sender); });
  N4 = AddMenuItem(*this, list, "N4", "-");
  MenuPictureSetCurrentAsWP = AddMenuItem(*this, list, "MenuPictureSetCurrentAsWP", "Сделать текущий фоном",
                                          [this](TObject* Sender) { MenuPictureSetCurrentAsWPClick(Sender); });
}
