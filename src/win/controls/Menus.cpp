#include "win/controls/Menus.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "win/system/Handles.h"

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  if (FParent) FParent->Remove(*this);
  for (TMenuItem* item : FItems) item->FParent = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem& Item) const {
  auto found = std::find(FItems.begin(), FItems.end(), &Item);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TMenuItem::Insert(int Index, TMenuItem& Item) {
  for (const TMenuItem* parent = this; parent; parent = parent->FParent)
    if (parent == &Item) throw EInvalidOperation("A menu item cannot contain itself");
  if (Item.FParent) Item.FParent->Remove(Item);
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, &Item);
  Item.FParent = this;
}

void TMenuItem::Remove(TMenuItem& Item) {
  auto found = std::find(FItems.begin(), FItems.end(), &Item);
  if (found == FItems.end()) return;
  FItems.erase(found);
  Item.FParent = nullptr;
}

void TMenuItem::Click() {
  if (FEnabled && OnClick) OnClick(this);
}

namespace {

// Builds the Win32 menu for the visible sub-items of `parent`. Each item without sub-items
// gets the command number of its place in `commands` (counted from 1).
UniqueHMenu BuildMenu(const TMenuItem& parent, std::vector<TMenuItem*>& commands) {
  UniqueHMenu menu(CreatePopupMenu());
  if (!menu) throw EOSError(Format("Cannot create a menu (system error %lu)", GetLastError()));
  UINT position = 0;
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem& item = *parent.Items(i);
    if (!item.Visible()) continue;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    UniqueHMenu subMenu;
    if (item.IsLine()) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_STRING | MIIM_STATE;
      info.dwTypeData = const_cast<char*>(item.Caption().c_str());
      info.fState = (item.Default() ? MFS_DEFAULT : 0u) | (item.Enabled() ? 0u : MFS_GRAYED);
      if (item.Count() > 0) {
        subMenu = BuildMenu(item, commands);
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = subMenu.Get();
      } else {
        commands.push_back(&item);
        info.fMask |= MIIM_ID;
        info.wID = static_cast<UINT>(commands.size());
      }
    }
    if (!InsertMenuItemA(menu.Get(), position++, TRUE, &info))
      throw EOSError(Format("Cannot build a menu (system error %lu)", GetLastError()));
    subMenu.Release();  // the parent menu destroys it now
  }
  return menu;
}

}  // namespace

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(this) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::WndProc(TMessage& Message) {
  Message.Result = DefWindowProcA(FWindow.Get(), Message.Msg, Message.WParam, Message.LParam);
}

void TPopupMenu::Popup(int X, int Y) {
  if (OnPopup) OnPopup(this);
  if (!FWindow) FWindow.Reset(AllocateHWnd(this, &TPopupMenu::WndProc));
  std::vector<TMenuItem*> commands;
  UINT chosen = 0;
  {
    UniqueHMenu menu = BuildMenu(FItems, commands);
    // The command comes back as the result, so the item runs after the menu has closed.
    chosen = static_cast<UINT>(TrackPopupMenu(
        menu.Get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, X, Y, 0, FWindow.Get(), nullptr));
  }
  if (chosen == 0 || chosen > commands.size()) return;
  commands[chosen - 1]->Click();
}
