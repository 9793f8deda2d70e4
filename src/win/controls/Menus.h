#pragma once
// Popup menus. A TPopupMenu is a component whose Items hold TMenuItem components in order;
// an item with sub-items opens a sub-menu. Items are components of their own (usually owned
// by the form, like the menu) and are linked into their parent item; destroying either side
// unlinks it.

#include <windows.h>

#include <string>
#include <vector>

#include "base/Component.h"
#include "win/window/AllocateHWnd.h"

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Caption) { FCaption = Caption; }
  // The caption "-" makes the item a separator line.
  bool IsLine() const { return FCaption == "-"; }
  // The default item is shown in bold.
  bool Default() const { return FDefault; }
  void SetDefault(bool Default) { FDefault = Default; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Enabled) { FEnabled = Enabled; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Visible) { FVisible = Visible; }

  // The sub-items, in menu order.
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  int IndexOf(const TMenuItem& Item) const;
  TMenuItem* Parent() const { return FParent; }
  // Links `Item` in at the end (or at Index), taking it from any other parent first.
  void Add(TMenuItem& Item) { Insert(Count(), Item); }
  void Insert(int Index, TMenuItem& Item);
  void Remove(TMenuItem& Item);

  TNotifyEvent OnClick;
  // Runs OnClick, as choosing the item does; a disabled item does nothing.
  virtual void Click();

private:
  std::string FCaption;
  bool FDefault = false;
  bool FEnabled = true;
  bool FVisible = true;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
};

class TPopupMenu : public TComponent {
public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // The top-level items.
  TMenuItem& Items() { return FItems; }
  const TMenuItem& Items() const { return FItems; }

  // Shows the menu with its top-left corner at the screen point X, Y and returns when it has
  // closed; then runs the chosen item's Click, if an item was chosen. Runs OnPopup first.
  void Popup(int X, int Y);

  TNotifyEvent OnPopup;

private:
  void WndProc(TMessage& Message);

  TMenuItem FItems;
  // The window that owns the menu while it is shown.
  UniqueUtilityWindow FWindow;
};
