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
  MenuStartStop = AddMenuItem(*this, tray, "MenuStartStop", "Старт", [this](TObject* Sender) { MenuStartStopClick(Sender); });
  N5 = AddMenuItem(*this, tray, "N5", "-");
  MenuSetup = AddMenuItem(*this, tray, "MenuSetup", "Настройка...", [this](TObject* Sender) { MenuSetupClick(Sender); });
}
