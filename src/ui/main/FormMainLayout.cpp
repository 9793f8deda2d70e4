// The window description: every control of the settings window, with its place and text.

#include "ui/main/FormMain.h"
#include "win/ComCtrls.h"

void TFormMain::CreateComponents() {
  CreateMenus();
  CreateControls();
  CreateNonVisualComponents();
}

void TFormMain::CreateControls() {
  // The picture list: report style, several rows selectable, captions not editable, the
  // selection visible without focus, clickable headers that never sort.
  // It sits on the form until the group box of the pictures takes it.
  TListView& list = TComponent::Create<TListView>(*this);
  ListViewPictures = &list;
  list.SetName("ListViewPictures");
  list.SetParent(this);
  list.SetBounds(16, 16, 201, 138);
  list.SetHint("Список картинок");
  list.SetMultiSelect(true);
  list.SetReadOnly(true);
  list.SetHideSelection(false);
  list.SetColumnClick(true);
  list.SetTabOrder(0);
  TListColumn& picture = list.Columns().Add();
  picture.SetCaption("Рисунок");
  picture.SetMinWidth(100);
  picture.SetWidth(120);
  TListColumn& mode = list.Columns().Add();
  mode.SetCaption("Режим");
  mode.SetWidth(70);
  TListColumn& path = list.Columns().Add();
  path.SetCaption("Путь к файлу");
  path.SetWidth(200);
  list.OnColumnClick = [this](TObject* Sender, TListColumn* Column) { ListViewPicturesColumnClick(Sender, Column); };
  list.OnSelectItem = [this](TObject* Sender, TListItem* Item, bool Selected) {
    ListViewPicturesSelectItem(Sender, Item, Selected);
  };
}
