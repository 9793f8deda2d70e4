#pragma once
// The list view in report style. The wrapper keeps the columns and rows (captions, sub-item
// texts, selection); the real SysListView32 is a virtual one that holds no copy of the rows:
// it knows their number and asks for each text it draws, so any number of rows reaches it at
// once and the control can be built again at any time. The control keeps the selection while
// it exists, and the wrapper a mirror of it for the time it does not. The control raises its
// own events from the notifications its parent reflects back: a click on a column header and
// a change of a row's selected state.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/system/Handles.h"
#include "win/window/Control.h"

class TListView;

// One column: its header text, its width and the width below which the user cannot drag it.
class TListColumn {
public:
  TListColumn(TListView& owner, int index) : FOwner(owner), FIndex(index) {}
  TListColumn(const TListColumn&) = delete;
  TListColumn& operator=(const TListColumn&) = delete;

  int Index() const { return FIndex; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  // The width that the control shows (the user may have dragged it).
  int Width() const;
  void SetWidth(int width);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int width);

private:
  friend class TListView;
  TListView& FOwner;
  int FIndex;
  std::string FCaption;
  int FWidth = 50;
  int FMinWidth = 0;
};

class TListColumns {
public:
  explicit TListColumns(TListView& owner) : FOwner(owner) {}
  int Count() const { return static_cast<int>(FColumns.size()); }
  TListColumn& Items(int index) const;
  TListColumn& operator[](int index) const { return Items(index); }
  // Appends a column after the last one.
  TListColumn& Add();

private:
  TListView& FOwner;
  std::vector<std::unique_ptr<TListColumn>> FColumns;
};

class TListItem;

// The texts of a row after its caption, one per column from the second on, by index. Row texts
// are kept in wide characters, so the control shows a file name in any script; a text in the
// ANSI code page converts on the way in, and comes back in it (what does not fit shows as "?").
class TListSubItems {
public:
  explicit TListSubItems(TListItem& item) : FItem(item) {}
  int Count() const { return static_cast<int>(FTexts.size()); }
  std::string Strings(int index) const;
  const std::wstring& WideStrings(int index) const;
  std::string operator[](int index) const { return Strings(index); }
  // Replaces the text of sub-item `index`; the row is redrawn.
  void SetStrings(int index, const std::string& text);
  void SetStrings(int index, const std::wstring& text);
  int Add(const std::string& text);
  int Add(const std::wstring& text);

private:
  friend class TListView;
  TListItem& FItem;
  std::vector<std::wstring> FTexts;
};

class TListItem {
public:
  TListItem(TListView& owner, int index) : FOwner(owner), FIndex(index), FSubItems(*this) {}
  TListItem(const TListItem&) = delete;
  TListItem& operator=(const TListItem&) = delete;

  TListView& ListView() const { return FOwner; }
  int Index() const { return FIndex; }
  std::string Caption() const;
  const std::wstring& WideCaption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  void SetCaption(const std::wstring& caption);
  TListSubItems& SubItems() { return FSubItems; }
  const TListSubItems& SubItems() const { return FSubItems; }
  // The selected state; setting it raises the list view's selection event when it changes.
  bool Selected() const;
  void SetSelected(bool selected);

private:
  friend class TListView;
  friend class TListItems;
  TListView& FOwner;
  int FIndex;
  std::wstring FCaption;
  TListSubItems FSubItems;
  bool FSelected = false;
};

class TListItems {
public:
  explicit TListItems(TListView& owner) : FOwner(owner) {}
  int Count() const { return static_cast<int>(FItems.size()); }
  TListItem& Item(int index) const;
  TListItem& operator[](int index) const { return Item(index); }
  // Appends a row after the last one.
  TListItem& Add();
  // Deletes row `index`; the later rows move up by one.
  void Delete(int index);
  // Deletes the rows at these indices (ascending, each once) in one pass, the control's
  // drawing held; the rows left keep their order.
  void DeleteRows(const std::vector<int>& indices);
  void Clear();

  // Keeps the control from drawing while many rows change; it draws once when the last
  // scope ends.
  class TUpdateScope {
  public:
    explicit TUpdateScope(TListItems& items);
    ~TUpdateScope();
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

  private:
    TListItems& FItems;
  };

private:
  friend class TListView;
  TListView& FOwner;
  int FUpdateCount = 0;
  std::vector<std::unique_ptr<TListItem>> FItems;
};

using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
// A right click or the context-menu key in the control, with the point in screen coordinates
// where a popup menu opens.
using TContextPopupEvent = std::function<void(TObject* Sender, POINT ScreenPoint)>;

class TListView : public TWinControl {
public:
  explicit TListView(TComponent* AOwner);
  ~TListView() override;

  TListColumns& Columns() { return FColumns; }
  TListItems& Items() { return FItems; }
  const TListItems& Items() const { return FItems; }

  // The number of selected rows and the selected row with the lowest index (or none).
  int SelCount() const;
  TListItem* Selected() const;
  // The indices of the selected rows, ascending.
  std::vector<int> SelectedIndices() const;
  // Selects or deselects every row in one go; each row that changes raises the selection
  // event, in list order.
  void SetAllSelected(bool selected);

  // Several rows can be selected at once.
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  // The user cannot edit the captions.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  // The selection hides while the control has no focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  // The column headers act as buttons (and raise OnColumnClick). Rows are never sorted.
  bool ColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool value);

  TLVColumnClickEvent OnColumnClick;
  TLVSelectItemEvent OnSelectItem;
  TContextPopupEvent OnContextPopup;

protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool CNNotify(NMHDR& header, LRESULT& result) override;

private:
  friend class TListColumn;
  friend class TListColumns;
  friend class TListSubItems;
  friend class TListItem;
  friend class TListItems;

  DWORD ListStyle() const;
  void UpdateStyle();
  HFONT WideTextFont();
  LRESULT CustomDraw(const NMLVCUSTOMDRAW& draw);
  // Telling the control, each a no-op while there is no window.
  void PushColumn(const TListColumn& column, bool insert);
  void PushRowCount() const;
  void PushSelection();
  void PushSelected(const TListItem& item, bool selected);
  void RowTextChanged(const TListItem& item);
  void DeleteFromControl(int index);
  void DeleteRowsFromControl(const std::vector<int>& indices);
  void ClearControl();
  bool ControlSelected(int index) const;
  // The control's answers about the rows it shows.
  void GiveText(NMLVDISPINFOW& request) const;
  void GiveText(NMLVDISPINFOA& request) const;
  int FindRow(const std::wstring& start, bool partial, int from, bool wrap) const;
  const std::wstring* TextOf(int row, int column) const;
  // Following the control's selection into the mirror, raising the events of the changes.
  void ItemChanged(const NMLISTVIEW& change);
  void RangeChanged(const NMLVODSTATECHANGE& change);
  void FollowControlSelection();
  void FollowControlSelectionIfChanged();
  void MarkSelected(TListItem& item, bool selected);
  void HeaderWidthChanged(int column);
  void DoSelectItem(TListItem& item, bool selected);

  TListColumns FColumns;
  TListItems FItems;
  bool FMultiSelect = false;
  bool FReadOnly = false;
  bool FHideSelection = true;
  bool FColumnClick = true;
  // Set while the wrapper itself changes the control's rows, whose notifications are not events.
  int FQuiet = 0;
  // Set while the control handles a key or click; the selection it reports on the way is
  // unsure until the end.
  int FInput = 0;
  // Set while the wrapper gives the control a selection from the mirror: what the control
  // reports about it is the mirror's already.
  int FTelling = 0;
  bool FSelectionUnsure = false;
  // The rows of the mirror marked selected.
  int FSelectedCount = 0;
  // The number of rows the control knows: rows added while the drawing is held reach it at
  // once, when it is next asked about them or the drawing goes on.
  mutable int FControlRows = 0;
  // The font for cells outside the code page, made when the first such cell is drawn.
  UniqueHFont FWideTextFont;
};
