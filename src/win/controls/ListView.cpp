#include "win/controls/ListView.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "base/Exceptions.h"
#include "base/SortedErase.h"
#include "win/system/LateLibraries.h"
#include "win/system/WideText.h"

namespace {

[[noreturn]] void ThrowIndexError(int index) {
  throw std::out_of_range(Format("List index out of bounds (%d)", index));
}

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) ThrowIndexError(index);
}

// Counts the scopes in which something is under way: the wrapper changing the control's rows
// itself (their notifications raise no events) or giving it the mirror's selection, or the
// control handling a key or click.
class TCountedScope {
public:
  explicit TCountedScope(int& counter) : FCounter(counter) { ++FCounter; }
  ~TCountedScope() { --FCounter; }
  TCountedScope(const TCountedScope&) = delete;
  TCountedScope& operator=(const TCountedScope&) = delete;

private:
  int& FCounter;
};

char* TextOf(const std::string& text) { return const_cast<char*>(text.c_str()); }

// Whether `text` starts with `start` (whole: equals it), case aside, as the user reads it.
bool StartsWith(const std::wstring& text, const std::wstring& start, bool partial) {
  if (partial ? text.size() < start.size() : text.size() != start.size()) return false;
  const int length = static_cast<int>(start.size());
  return length == 0 || CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), length, start.c_str(),
                                       length) == CSTR_EQUAL;
}

}  // namespace

// --- columns ---------------------------------------------------------------------------------

void TListColumn::SetCaption(const std::string& caption) {
  FCaption = caption;
  FOwner.PushColumn(*this, false);
}

int TListColumn::Width() const {
  if (HWND window = FOwner.FHandle) return ListView_GetColumnWidth(window, FIndex);
  return FWidth;
}

void TListColumn::SetWidth(int width) {
  FWidth = width < FMinWidth ? FMinWidth : width;
  if (HWND window = FOwner.FHandle) ListView_SetColumnWidth(window, FIndex, FWidth);
}

void TListColumn::SetMinWidth(int width) {
  FMinWidth = width;
  if (Width() < width) SetWidth(width);
}

TListColumn& TListColumns::Items(int index) const {
  CheckIndex(index, Count());
  return *FColumns[static_cast<size_t>(index)];
}

TListColumn& TListColumns::Add() {
  FColumns.push_back(std::make_unique<TListColumn>(FOwner, Count()));
  TListColumn& column = *FColumns.back();
  FOwner.PushColumn(column, true);
  return column;
}

// --- rows ------------------------------------------------------------------------------------

std::string TListSubItems::Strings(int index) const { return AnsiOfWide(WideStrings(index)); }

const std::wstring& TListSubItems::WideStrings(int index) const {
  CheckIndex(index, Count());
  return FTexts[static_cast<size_t>(index)];
}

void TListSubItems::SetStrings(int index, const std::string& text) { SetStrings(index, WideOfAnsi(text)); }

void TListSubItems::SetStrings(int index, const std::wstring& text) {
  CheckIndex(index, Count());
  FTexts[static_cast<size_t>(index)] = text;
  FItem.ListView().RowTextChanged(FItem);
}

int TListSubItems::Add(const std::string& text) { return Add(WideOfAnsi(text)); }

int TListSubItems::Add(const std::wstring& text) {
  FTexts.push_back(text);
  FItem.ListView().RowTextChanged(FItem);
  return Count() - 1;
}

std::string TListItem::Caption() const { return AnsiOfWide(FCaption); }

void TListItem::SetCaption(const std::string& caption) { SetCaption(WideOfAnsi(caption)); }

void TListItem::SetCaption(const std::wstring& caption) {
  FCaption = caption;
  FOwner.RowTextChanged(*this);
}

bool TListItem::Selected() const {
  if (FOwner.FHandle) return FOwner.ControlSelected(FIndex);
  return FSelected;
}

void TListItem::SetSelected(bool selected) {
  if (FOwner.FHandle) {
    // The control reports the change back (LVN_ITEMCHANGED), which raises the event.
    FOwner.PushSelected(*this, selected);
    return;
  }
  if (FSelected == selected) return;
  FOwner.MarkSelected(*this, selected);
  FOwner.DoSelectItem(*this, selected);
}

TListItem& TListItems::Item(int index) const {
  CheckIndex(index, Count());
  return *FItems[static_cast<size_t>(index)];
}

TListItem& TListItems::Add() {
  FItems.push_back(std::make_unique<TListItem>(FOwner, Count()));
  if (FUpdateCount == 0) FOwner.PushRowCount();
  return *FItems.back();
}

void TListItems::Delete(int index) {
  CheckIndex(index, Count());
  FOwner.DeleteFromControl(index);
  if (FItems[static_cast<size_t>(index)]->FSelected) --FOwner.FSelectedCount;
  FItems.erase(FItems.begin() + index);
  for (int i = index; i < Count(); ++i) FItems[static_cast<size_t>(i)]->FIndex = i;
}

void TListItems::DeleteRows(const std::vector<int>& indices) {
  if (indices.empty()) return;
  for (int index : indices) CheckIndex(index, Count());
  // The rows left take their selection back from the mirror.
  FOwner.FollowControlSelectionIfChanged();
  TUpdateScope update(*this);
  for (int index : indices)
    if (FItems[static_cast<size_t>(index)]->FSelected) --FOwner.FSelectedCount;
  EraseAtSortedIndices(FItems, indices,
                       [](std::unique_ptr<TListItem>& item, size_t at) { item->FIndex = static_cast<int>(at); });
  FOwner.DeleteRowsFromControl(indices);
}

void TListItems::Clear() {
  FOwner.ClearControl();
  FItems.clear();
  FOwner.FSelectedCount = 0;
}

TListItems::TUpdateScope::TUpdateScope(TListItems& items) : FItems(items) {
  if (FItems.FUpdateCount++ == 0)
    if (HWND window = FItems.FOwner.FHandle) SendMessageA(window, WM_SETREDRAW, FALSE, 0);
}

TListItems::TUpdateScope::~TUpdateScope() {
  if (--FItems.FUpdateCount != 0) return;
  if (HWND window = FItems.FOwner.FHandle) {
    FItems.FOwner.PushRowCount();
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// --- the control -----------------------------------------------------------------------------

TListView::TListView(TComponent* AOwner) : TWinControl(AOwner), FColumns(*this), FItems(*this) {}

// The window goes first, while the rows it reports about still exist; its going raises no events.
TListView::~TListView() {
  ++FQuiet;
  DestroyWnd();
}

int TListView::SelCount() const {
  if (FHandle) {
    PushRowCount();
    return static_cast<int>(ListView_GetSelectedCount(FHandle));
  }
  return FSelectedCount;
}

TListItem* TListView::Selected() const {
  if (FHandle) {
    PushRowCount();
    const int index = ListView_GetNextItem(FHandle, -1, LVNI_SELECTED);
    return index >= 0 && index < FItems.Count() ? &FItems.Item(index) : nullptr;
  }
  for (const auto& item : FItems.FItems)
    if (item->FSelected) return item.get();
  return nullptr;
}

std::vector<int> TListView::SelectedIndices() const {
  std::vector<int> indices;
  if (FHandle) {
    PushRowCount();
    for (int index = ListView_GetNextItem(FHandle, -1, LVNI_SELECTED); index >= 0 && index < FItems.Count();
         index = ListView_GetNextItem(FHandle, index, LVNI_SELECTED))
      indices.push_back(index);
    return indices;
  }
  for (const auto& item : FItems.FItems)
    if (item->FSelected) indices.push_back(item->FIndex);
  return indices;
}

void TListView::SetAllSelected(bool selected) {
  if (FHandle && (FMultiSelect || !selected)) {
    // One request for the whole control, which then goes through every row: it draws once,
    // afterwards. It reports the rows back (LVN_ITEMCHANGED).
    TListItems::TUpdateScope held(FItems);
    PushRowCount();
    ListView_SetItemState(FHandle, -1, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
    return;
  }
  for (const auto& item : FItems.FItems) item->SetSelected(selected);
}

void TListView::SetMultiSelect(bool value) {
  FMultiSelect = value;
  UpdateStyle();
}

void TListView::SetReadOnly(bool value) {
  FReadOnly = value;
  UpdateStyle();
}

void TListView::SetHideSelection(bool value) {
  FHideSelection = value;
  UpdateStyle();
}

void TListView::SetColumnClick(bool value) {
  FColumnClick = value;
  UpdateStyle();
}

DWORD TListView::ListStyle() const {
  DWORD style = LVS_REPORT;
  if (!FMultiSelect) style |= LVS_SINGLESEL;
  if (!FReadOnly) style |= LVS_EDITLABELS;
  if (!FHideSelection) style |= LVS_SHOWSELALWAYS;
  if (!FColumnClick) style |= LVS_NOSORTHEADER;
  return style;
}

void TListView::UpdateStyle() {
  if (!FHandle) return;
  const DWORD mask = LVS_TYPEMASK | LVS_SINGLESEL | LVS_EDITLABELS | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER |
                     LVS_SORTASCENDING | LVS_SORTDESCENDING;
  const DWORD style = (static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE)) & ~mask) | ListStyle();
  SetWindowLongA(FHandle, GWL_STYLE, static_cast<LONG>(style));
  // The header's buttons follow the column-click setting.
  if (HWND header = ListView_GetHeader(FHandle)) {
    const DWORD headerStyle = static_cast<DWORD>(GetWindowLongA(header, GWL_STYLE));
    SetWindowLongA(header, GWL_STYLE,
                   static_cast<LONG>(FColumnClick ? headerStyle | HDS_BUTTONS : headerStyle & ~HDS_BUTTONS));
  }
  Invalidate();
}

void TListView::CreateParams(TCreateParams& params) {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES};
    return LateInitCommonControlsEx(&classes) != FALSE;
  }();
  (void)registered;
  TWinControl::CreateParams(params);
  params.ClassName = WC_LISTVIEWA;
  params.OwnClass = false;
  params.Style |= WS_TABSTOP | LVS_OWNERDATA | ListStyle();
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

// The rows name files from anywhere: the controls' raster font holds the letters of one code
// page, its TrueType successor those of many, at the same size. Only a cell whose text lies
// outside the code page is drawn in it; every other cell looks as the rest of the window.
HFONT TListView::WideTextFont() {
  if (!FWideTextFont) {
    LOGFONTA description{};
    GetObjectA(ControlFont(), sizeof(description), &description);
    lstrcpynA(description.lfFaceName, "Microsoft Sans Serif", LF_FACESIZE);
    FWideTextFont.Reset(CreateFontIndirectA(&description));
  }
  return FWideTextFont ? FWideTextFont.Get() : ControlFont();
}

LRESULT TListView::CustomDraw(const NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const std::wstring* text = TextOf(static_cast<int>(draw.nmcd.dwItemSpec), draw.iSubItem);
      SelectObject(draw.nmcd.hdc, text && !FitsAnsi(*text) ? WideTextFont() : ControlFont());
      return CDRF_NEWFONT;
    }
  }
  return CDRF_DODEFAULT;
}

const std::wstring* TListView::TextOf(int row, int column) const {
  if (row < 0 || row >= FItems.Count()) return nullptr;
  const TListItem& item = FItems.Item(row);
  if (column == 0) return &item.FCaption;
  if (column > 0 && column <= item.FSubItems.Count()) return &item.FSubItems.FTexts[static_cast<size_t>(column - 1)];
  return nullptr;
}

// The control's texts come in wide characters, so it shows a name in any script; a request
// in the code page gets the text converted.
void TListView::GiveText(NMLVDISPINFOW& request) const {
  LVITEMW& item = request.item;
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
  const std::wstring* text = TextOf(item.iItem, item.iSubItem);
  lstrcpynW(item.pszText, text ? text->c_str() : L"", item.cchTextMax);
}

void TListView::GiveText(NMLVDISPINFOA& request) const {
  LVITEMA& item = request.item;
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
  const std::wstring* text = TextOf(item.iItem, item.iSubItem);
  lstrcpynA(item.pszText, text ? AnsiOfWide(*text).c_str() : "", item.cchTextMax);
}

// The row whose caption starts with (or is) `start`, searched from `from` on and, with `wrap`,
// from the first row up to it; -1 when there is none.
int TListView::FindRow(const std::wstring& start, bool partial, int from, bool wrap) const {
  const int count = FItems.Count();
  if (count == 0) return -1;
  if (from < 0 || from >= count) from = 0;
  const int end = wrap ? from + count : count;
  for (int i = from; i < end; ++i)
    if (StartsWith(FItems.Item(i % count).FCaption, start, partial)) return i % count;
  return -1;
}

void TListView::InitializeWnd() {
  TCountedScope quiet(FQuiet);
  // The notifications come in wide characters, the texts asked of the rows among them.
  SendMessageW(FHandle, LVM_SETUNICODEFORMAT, TRUE, 0);
  for (int i = 0; i < FColumns.Count(); ++i) PushColumn(FColumns[i], true);
  FControlRows = 0;
  PushRowCount();
  PushSelection();
}

void TListView::PushColumn(const TListColumn& column, bool insert) {
  if (!FHandle) return;
  LVCOLUMNA description{};
  description.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  description.pszText = ::TextOf(column.FCaption);
  description.cx = column.FWidth;
  description.iSubItem = column.FIndex;
  if (!insert) {
    description.mask &= ~LVCF_WIDTH;
    ListView_SetColumn(FHandle, column.FIndex, &description);
    return;
  }
  ListView_InsertColumn(FHandle, column.FIndex, &description);
}

// One request however many rows came: the control asks for their texts as it draws them.
void TListView::PushRowCount() const {
  if (!FHandle || FControlRows == FItems.Count()) return;
  FControlRows = FItems.Count();
  ListView_SetItemCountEx(FHandle, FControlRows, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

// The mirror's selection into a new control, its drawing held.
void TListView::PushSelection() {
  if (!FHandle || FSelectedCount == 0) return;
  TCountedScope telling(FTelling);
  TListItems::TUpdateScope held(FItems);
  if (FSelectedCount == FItems.Count() && FMultiSelect) {
    ListView_SetItemState(FHandle, -1, LVIS_SELECTED, LVIS_SELECTED);
    return;
  }
  for (const auto& item : FItems.FItems)
    if (item->FSelected) ListView_SetItemState(FHandle, item->FIndex, LVIS_SELECTED, LVIS_SELECTED);
}

void TListView::PushSelected(const TListItem& item, bool selected) {
  if (!FHandle) return;
  PushRowCount();
  ListView_SetItemState(FHandle, item.FIndex, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void TListView::RowTextChanged(const TListItem& item) {
  if (!FHandle || FItems.FUpdateCount > 0 || item.FIndex >= FControlRows) return;
  ListView_RedrawItems(FHandle, item.FIndex, item.FIndex);
}

bool TListView::ControlSelected(int index) const {
  PushRowCount();
  return (ListView_GetItemState(FHandle, index, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void TListView::DeleteFromControl(int index) {
  if (!FHandle) return;
  PushRowCount();
  TCountedScope quiet(FQuiet);
  ListView_DeleteItem(FHandle, index);
  FControlRows = ListView_GetItemCount(FHandle);
}

// The rows at `indices` are gone from the mirror already. The control forgets every row
// (and with them the selection) in one request and takes the rows left, their selection, the
// focus and the top row back; each row deleted on its own would move the selection once.
void TListView::DeleteRowsFromControl(const std::vector<int>& indices) {
  if (!FHandle) return;
  TCountedScope telling(FTelling);
  // Where a row of the control before the deletion is now, -1 for a deleted row.
  const auto after = [&indices](int row) {
    const auto deletedBefore = std::lower_bound(indices.begin(), indices.end(), row);
    if (deletedBefore != indices.end() && *deletedBefore == row) return -1;
    return row - static_cast<int>(deletedBefore - indices.begin());
  };
  const int focused = after(ListView_GetNextItem(FHandle, -1, LVNI_FOCUSED));
  int top = ListView_GetTopIndex(FHandle);
  top -= static_cast<int>(std::lower_bound(indices.begin(), indices.end(), top) - indices.begin());
  FControlRows = 0;
  ListView_SetItemCountEx(FHandle, 0, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  PushRowCount();
  PushSelection();
  if (focused >= 0) ListView_SetItemState(FHandle, focused, LVIS_FOCUSED, LVIS_FOCUSED);
  const int rows = FItems.Count(), perPage = ListView_GetCountPerPage(FHandle);
  if (rows > 0 && top > 0) {
    // The last row of the old page first, so that the old top row ends at the top.
    ListView_EnsureVisible(FHandle, std::min(rows - 1, top + std::max(perPage, 1) - 1), FALSE);
    ListView_EnsureVisible(FHandle, std::min(rows - 1, top), FALSE);
  }
}

void TListView::ClearControl() {
  if (!FHandle) return;
  TCountedScope quiet(FQuiet);
  ListView_DeleteAllItems(FHandle);
  FControlRows = 0;
}

void TListView::MarkSelected(TListItem& item, bool selected) {
  if (item.FSelected == selected) return;
  item.FSelected = selected;
  FSelectedCount += selected ? 1 : -1;
}

void TListView::DoSelectItem(TListItem& item, bool selected) {
  if (OnSelectItem) OnSelectItem(this, &item, selected);
}

void TListView::ItemChanged(const NMLISTVIEW& change) {
  if (!(change.uChanged & LVIF_STATE) || FTelling) return;
  if (!((change.uOldState ^ change.uNewState) & LVIS_SELECTED)) {
    // The focus moved: the control may have selected a range without a word about each row.
    if ((change.uOldState ^ change.uNewState) & LVIS_FOCUSED) {
      if (FInput)
        FSelectionUnsure = true;
      else
        FollowControlSelectionIfChanged();
    }
    return;
  }
  const bool selected = (change.uNewState & LVIS_SELECTED) != 0;
  if (change.iItem == -1 && FInput) {
    // Every row at a key or click, on the way to another selection: it is followed from what
    // the control holds when the key or click has been handled.
    FSelectionUnsure = true;
    return;
  }
  if (change.iItem == -1) {  // every row at once
    for (const auto& item : FItems.FItems) {
      if (item->FSelected == selected) continue;
      MarkSelected(*item, selected);
      if (!FQuiet) DoSelectItem(*item, selected);
    }
    return;
  }
  if (change.iItem < 0 || change.iItem >= FItems.Count()) return;
  TListItem& item = FItems.Item(change.iItem);
  if (item.FSelected == selected) return;
  MarkSelected(item, selected);
  if (!FQuiet) DoSelectItem(item, selected);
}

void TListView::RangeChanged(const NMLVODSTATECHANGE& change) {
  if (!((change.uOldState ^ change.uNewState) & LVIS_SELECTED)) return;
  const bool selected = (change.uNewState & LVIS_SELECTED) != 0;
  const int last = std::min(change.iTo, FItems.Count() - 1);
  for (int i = std::max(change.iFrom, 0); i <= last; ++i) {
    TListItem& item = FItems.Item(i);
    if (item.FSelected == selected) continue;
    MarkSelected(item, selected);
    if (!FQuiet) DoSelectItem(item, selected);
  }
}

// The mirror made equal to the control's selection, row by row in list order. Asked first
// are the rows that a key or click leaves selected as a rule (the mirror's, the focused row,
// and those from the selection mark to it); when they hold every row the control selects,
// no other row can have changed.
void TListView::FollowControlSelection() {
  PushRowCount();
  const int rows = std::min(FItems.Count(), FControlRows);
  std::vector<int> likely;
  for (int i = 0; i < rows; ++i)
    if (FItems.Item(i).FSelected) likely.push_back(i);
  const int focused = ListView_GetNextItem(FHandle, -1, LVNI_FOCUSED);
  if (focused >= 0 && focused < rows) {
    const int mark = ListView_GetSelectionMark(FHandle);
    const int from = mark >= 0 && mark < rows ? std::min(mark, focused) : focused;
    const int to = mark >= 0 && mark < rows ? std::max(mark, focused) : focused;
    for (int i = from; i <= to; ++i) likely.push_back(i);
  }
  std::sort(likely.begin(), likely.end());
  likely.erase(std::unique(likely.begin(), likely.end()), likely.end());
  // Straight to the control: one question per row.
  const auto selectedInControl = [this](int row) {
    return (DefaultHandler(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
  };
  std::vector<char> states;
  states.reserve(likely.size());
  int selectedAmongThem = 0;
  for (int row : likely) {
    states.push_back(selectedInControl(row) ? 1 : 0);
    selectedAmongThem += states.back();
  }
  const auto follow = [this](int row, bool selected) {
    TListItem& item = FItems.Item(row);
    if (item.FSelected == selected) return;
    MarkSelected(item, selected);
    if (!FQuiet) DoSelectItem(item, selected);
  };
  if (selectedAmongThem == static_cast<int>(ListView_GetSelectedCount(FHandle))) {
    for (size_t i = 0; i < likely.size(); ++i) follow(likely[i], states[i] != 0);
    return;
  }
  for (int i = 0; i < rows; ++i) follow(i, selectedInControl(i));
}

// A range the control selected or dropped without reporting it changes the number of
// selected rows, or the state of the row that has the focus now.
void TListView::FollowControlSelectionIfChanged() {
  if (!FHandle || FTelling) return;
  PushRowCount();
  bool changed = static_cast<int>(ListView_GetSelectedCount(FHandle)) != FSelectedCount;
  const int focused = ListView_GetNextItem(FHandle, -1, LVNI_FOCUSED);
  if (!changed && focused >= 0 && focused < FItems.Count())
    changed = ControlSelected(focused) != FItems.Item(focused).FSelected;
  if (changed) FollowControlSelection();
}

void TListView::HeaderWidthChanged(int column) {
  if (column < 0 || column >= FColumns.Count()) return;
  TListColumn& described = FColumns[column];
  int width = ListView_GetColumnWidth(FHandle, column);
  if (width < described.FMinWidth) {
    width = described.FMinWidth;
    ListView_SetColumnWidth(FHandle, column, width);
  }
  described.FWidth = width;
}

bool TListView::CNNotify(NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != FHandle) return false;  // the header's own notifications
  result = 0;
  switch (header.code) {
    case LVN_COLUMNCLICK: {
      const auto& click = reinterpret_cast<const NMLISTVIEW&>(header);
      if (OnColumnClick && click.iSubItem >= 0 && click.iSubItem < FColumns.Count())
        OnColumnClick(this, &FColumns[click.iSubItem]);
      return true;
    }
    case LVN_ITEMCHANGED:
      ItemChanged(reinterpret_cast<const NMLISTVIEW&>(header));
      return true;
    case LVN_ODSTATECHANGED:
      RangeChanged(reinterpret_cast<const NMLVODSTATECHANGE&>(header));
      return true;
    case LVN_GETDISPINFOW:
      GiveText(reinterpret_cast<NMLVDISPINFOW&>(header));
      return true;
    case LVN_GETDISPINFOA:
      GiveText(reinterpret_cast<NMLVDISPINFOA&>(header));
      return true;
    case LVN_ODFINDITEMW: {
      const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
      const bool byText = (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz;
      result = byText ? FindRow(find.lvfi.psz, (find.lvfi.flags & LVFI_PARTIAL) != 0, find.iStart,
                                (find.lvfi.flags & LVFI_WRAP) != 0)
                      : -1;
      return true;
    }
    case LVN_ODFINDITEMA: {
      const auto& find = reinterpret_cast<const NMLVFINDITEMA&>(header);
      const bool byText = (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz;
      result = byText ? FindRow(WideOfAnsi(find.lvfi.psz), (find.lvfi.flags & LVFI_PARTIAL) != 0, find.iStart,
                                (find.lvfi.flags & LVFI_WRAP) != 0)
                      : -1;
      return true;
    }
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW:
      result = FReadOnly ? TRUE : FALSE;  // TRUE refuses the edit
      return true;
    case LVN_ENDLABELEDITW: {
      // The control keeps no text: an edited caption lives in its row.
      const auto& edit = reinterpret_cast<const NMLVDISPINFOW&>(header);
      if (!FReadOnly && edit.item.pszText && edit.item.iItem >= 0 && edit.item.iItem < FItems.Count())
        FItems.Item(edit.item.iItem).SetCaption(std::wstring(edit.item.pszText));
      return true;
    }
    case LVN_ENDLABELEDITA: {
      const auto& edit = reinterpret_cast<const NMLVDISPINFOA&>(header);
      if (!FReadOnly && edit.item.pszText && edit.item.iItem >= 0 && edit.item.iItem < FItems.Count())
        FItems.Item(edit.item.iItem).SetCaption(std::string(edit.item.pszText));
      return true;
    }
    case NM_CUSTOMDRAW:
      result = CustomDraw(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
      return true;
  }
  return false;
}

LRESULT TListView::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom != ListView_GetHeader(FHandle)) break;
      // The control resizes its column first; a width below the column's minimum is put back.
      const UINT code = header->code;
      const auto* change = reinterpret_cast<const NMHEADERA*>(lParam);
      const int column = change->iItem;
      const bool width = change->pitem && (change->pitem->mask & HDI_WIDTH);
      const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
      if ((code == HDN_ITEMCHANGEDA || code == HDN_ITEMCHANGEDW) && width) HeaderWidthChanged(column);
      return result;
    }
    case WM_CONTEXTMENU: {
      if (!OnContextPopup) break;
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (lParam == -1) {  // from the keyboard: below the first selected row, or at the corner
        point = POINT{0, 0};
        if (TListItem* item = Selected()) {
          RECT row;
          if (ListView_GetItemRect(FHandle, item->Index(), &row, LVIR_LABEL)) point = POINT{row.left, row.bottom};
        }
        ClientToScreen(FHandle, &point);
      }
      OnContextPopup(this, point);
      return 0;
    }
    case WM_DESTROY: {
      // Gone with its parent as well: the mirror keeps the selection.
      TCountedScope quiet(FQuiet);
      FollowControlSelectionIfChanged();
      break;
    }
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: {
      // What the control selected at a key or click without reporting each row, reported now.
      LRESULT result;
      {
        TCountedScope input(FInput);
        if (msg == WM_KEYDOWN) {
          // A key may select every row, which the control then draws one by one: it draws
          // once, afterwards.
          TListItems::TUpdateScope held(FItems);
          result = TWinControl::WndProc(msg, wParam, lParam);
        } else {
          result = TWinControl::WndProc(msg, wParam, lParam);
        }
      }
      if (FInput == 0 && FHandle) {
        if (FSelectionUnsure)
          FollowControlSelection();
        else
          FollowControlSelectionIfChanged();
        FSelectionUnsure = false;
      }
      return result;
    }
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}
