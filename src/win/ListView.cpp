/*
 * Keeps columns, rows and selection in C++ objects and copies their changes into a native list
 * view while one exists. The Push methods carry data to the control; CNNotify and WndProc bring
 * back what the user did, through ItemChanged and HeaderWidthChanged. A row's FIndex must equal
 * both its place in FItems and its row number in the control, so additions, deletions and
 * renumbering go together. FQuiet, when not zero, withholds selection events but not the recording
 * of the state. When the window is built again, InitializeWnd replays the stored objects into it.
 */
#include "win/ListView.h"

#include <commctrl.h>

#include <stdexcept>

#include "base/Exceptions.h"
#include "base/SortedErase.h"
#include "win/LateLibraries.h"
#include "win/WideText.h"

namespace {

[[noreturn]] void ThrowIndexError(int index) {
  throw std::out_of_range(Format("List index out of bounds (%d)", index));
}

// Valid indices run from 0 to count - 1, so an empty list refuses them all.
void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) ThrowIndexError(index);
}

// The rows the wrapper changes itself raise no events.
class TQuietScope {
public:
  // A counter rather than a flag, because scopes nest: InitializeWnd raises it to 1, PushItem to 2
  // and back to 1, and events stay off until the outer scope ends too.
  explicit TQuietScope(int& counter) : FCounter(counter) { ++FCounter; }
  ~TQuietScope() { --FCounter; }
  TQuietScope(const TQuietScope&) = delete;
  TQuietScope& operator=(const TQuietScope&) = delete;

private:
  int& FCounter;
};

// The Win32 structures want a writable pointer even where the text is only read. The result points
// into the string, so it must be used before the string changes or goes.
char* TextOf(const std::string& text) { return const_cast<char*>(text.c_str()); }
wchar_t* TextOf(const std::wstring& text) { return const_cast<wchar_t*>(text.c_str()); }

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
  // A width below the minimum is raised to it: with a minimum of 40, asking for 10 stores and
  // shows 40.
  FWidth = width < FMinWidth ? FMinWidth : width;
  if (HWND window = FOwner.FHandle) ListView_SetColumnWidth(window, FIndex, FWidth);
}

void TListColumn::SetMinWidth(int width) {
  FMinWidth = width;
  // Compares the width now shown, which the user may have dragged, and widens the column only if
  // it is under the new minimum.
  if (Width() < width) SetWidth(width);
}

TListColumn& TListColumns::Items(int index) const {
  CheckIndex(index, Count());
  return *FColumns[static_cast<size_t>(index)];
}

TListColumn& TListColumns::Add() {
  // Count() is taken before the column is appended, so it is the new column's index. Columns are
  // held by pointer, so references handed out earlier survive the vector's growth.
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
  TListView& view = FItem.ListView();
  // Column 0 holds the caption, so sub-item 0 is shown in column 1, and so on.
  view.PushText(FItem, index + 1);
  if (HWND window = view.FHandle) ListView_RedrawItems(window, FItem.Index(), FItem.Index());
}

int TListSubItems::Add(const std::string& text) { return Add(WideOfAnsi(text)); }

int TListSubItems::Add(const std::wstring& text) {
  FTexts.push_back(text);
  // Count() already includes the new text and is therefore its column: the first text goes to
  // column 1, while the returned index is 0.
  FItem.ListView().PushText(FItem, Count());
  return Count() - 1;
}

std::string TListItem::Caption() const { return AnsiOfWide(FCaption); }

void TListItem::SetCaption(const std::string& caption) { SetCaption(WideOfAnsi(caption)); }

void TListItem::SetCaption(const std::wstring& caption) {
  FCaption = caption;
  FOwner.PushText(*this, 0);
}

bool TListItem::Selected() const {
  if (HWND window = FOwner.FHandle) return (ListView_GetItemState(window, FIndex, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  return FSelected;
}

void TListItem::SetSelected(bool selected) {
  if (FOwner.FHandle) {
    // The control reports the change back (LVN_ITEMCHANGED), which raises the event.
    FOwner.PushSelected(*this, selected);
    FSelected = selected;
    return;
  }
  // Without a window no notification will come, so the change is detected and the event raised
  // here.
  if (FSelected == selected) return;
  FSelected = selected;
  FOwner.DoSelectItem(*this, selected);
}

TListItem& TListItems::Item(int index) const {
  CheckIndex(index, Count());
  return *FItems[static_cast<size_t>(index)];
}

TListItem& TListItems::Add() {
  FItems.push_back(std::make_unique<TListItem>(FOwner, Count()));
  TListItem& item = *FItems.back();
  FOwner.PushItem(item);
  return item;
}

void TListItems::Delete(int index) {
  CheckIndex(index, Count());
  // The control's row goes while its object still exists, as the control may send notifications
  // during the deletion.
  FOwner.DeleteFromControl(index);
  FItems.erase(FItems.begin() + index);
  // Closes the gap in the numbering: after deleting row 1 of four, the former rows 2 and 3 become
  // 1 and 2.
  for (int i = index; i < Count(); ++i) FItems[static_cast<size_t>(i)]->FIndex = i;
}

void TListItems::DeleteRows(const std::vector<int>& indices) {
  if (indices.empty()) return;
  // All indices are checked before the first deletion, so a bad one throws with both the control
  // and FItems untouched.
  for (int index : indices) CheckIndex(index, Count());
  {
    TUpdateScope update(*this);
    // From the last up, so each index still names its row in the control.
    for (auto index = indices.rbegin(); index != indices.rend(); ++index) FOwner.DeleteFromControl(*index);
  }
  // The callback gives a row its new position as FIndex. The scope above has only invalidated the
  // window, so painting waits until the rows and the control agree again.
  EraseAtSortedIndices(FItems, indices,
                       [](std::unique_ptr<TListItem>& item, size_t at) { item->FIndex = static_cast<int>(at); });
}

void TListItems::Clear() {
  FOwner.ClearControl();
  FItems.clear();
}

TListItems::TUpdateScope::TUpdateScope(TListItems& items) : FItems(items) {
  // Only the outermost scope turns drawing off; inner ones just count.
  if (FItems.FUpdateCount++ == 0)
    if (HWND window = FItems.FOwner.FHandle) SendMessageA(window, WM_SETREDRAW, FALSE, 0);
}

TListItems::TUpdateScope::~TUpdateScope() {
  if (--FItems.FUpdateCount != 0) return;
  if (HWND window = FItems.FOwner.FHandle) {
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    // Turning drawing back on does not repaint what changed meanwhile, so the whole window is
    // invalidated, with its frame (scroll bars) and children (the header).
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// --- the control -----------------------------------------------------------------------------

TListView::TListView(TComponent* AOwner) : TWinControl(AOwner), FColumns(*this), FItems(*this) {}

// The window goes first, while the rows it reports about still exist; its going raises no events.
TListView::~TListView() {
  // Never lowered again. WM_DESTROY still reaches this class's WndProc from here, since the
  // destructor body runs before the members are destroyed.
  ++FQuiet;
  DestroyWnd();
}

int TListView::SelCount() const {
  if (FHandle) return static_cast<int>(ListView_GetSelectedCount(FHandle));
  int count = 0;
  for (const auto& item : FItems.FItems) count += item->FSelected ? 1 : 0;
  return count;
}

TListItem* TListView::Selected() const {
  if (FHandle) {
    // Starting at -1 makes the search include row 0; the answer is -1 when nothing is selected.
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
    // Each search starts after the row found last, which gives ascending order and ends with -1.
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
  // Selecting all in a single-selection control does not take this path; like a list without a
  // window, it goes row by row through SetSelected.
  if (FHandle && (FMultiSelect || !selected)) {
    // One request for the whole control; it reports the rows back (LVN_ITEMCHANGED).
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
  // The bits that ListStyle decides are cleared before its result is added, and the others, such
  // as WS_VISIBLE, stay. The sort bits are in the mask but never in ListStyle: a control that
  // sorted by itself would break the match between its row numbers and FIndex.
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
  // Runs once, at the first list view whose window is prepared; the class must be registered
  // before a window of it can be created.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES};
    return LateInitCommonControlsEx(&classes) != FALSE;
  }();
  (void)registered;
  TWinControl::CreateParams(params);
  params.ClassName = WC_LISTVIEWA;
  params.OwnClass = false;
  params.Style |= WS_TABSTOP | ListStyle();
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

// The rows name files from anywhere: the controls' raster font holds the letters of one code
// page, its TrueType successor those of many, at the same size. Only a cell whose text lies
// outside the code page is drawn in it; every other cell looks as the rest of the window.
HFONT TListView::WideTextFont() {
  if (!FWideTextFont) {
    LOGFONTA description{};
    GetObjectA(ControlFont(), sizeof(description), &description);
    // Only the face name is replaced, so height and weight stay those of the control font. If no
    // font can be created, the control font is returned.
    lstrcpynA(description.lfFaceName, "Microsoft Sans Serif", LF_FACESIZE);
    FWideTextFont.Reset(CreateFontIndirectA(&description));
  }
  return FWideTextFont ? FWideTextFont.Get() : ControlFont();
}

// The control asks in stages. The answer to the first requests a call per row, the answer to that
// a call per cell, and at the cell the font is chosen. Without the earlier answers the cell stage
// would not come.
LRESULT TListView::CustomDraw(const NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const int row = static_cast<int>(draw.nmcd.dwItemSpec), column = draw.iSubItem;
      if (row < 0 || row >= FItems.Count()) return CDRF_DODEFAULT;
      const TListItem& item = FItems.Item(row);
      const std::wstring* text = nullptr;
      if (column == 0)
        text = &item.FCaption;
      else if (column > 0 && column <= item.FSubItems.Count())
        text = &item.FSubItems.FTexts[static_cast<size_t>(column - 1)];
      // A font is selected for ordinary cells too, because the DC may still hold the wide font
      // from the cell before. Column 2 looks at FTexts[1]; a cell without a stored text gets the
      // control font. CDRF_NEWFONT tells the control that the font was changed.
      SelectObject(draw.nmcd.hdc, text && !FitsAnsi(*text) ? WideTextFont() : ControlFont());
      return CDRF_NEWFONT;
    }
  }
  return CDRF_DODEFAULT;
}

void TListView::InitializeWnd() {
  TQuietScope quiet(FQuiet);
  // Columns go first, so the sub-item texts find their columns. The control has no rows yet at
  // this point, so PushColumn resends no texts and PushItem sends them once.
  for (int i = 0; i < FColumns.Count(); ++i) PushColumn(FColumns[i], true);
  for (const auto& item : FItems.FItems) PushItem(*item);
}

void TListView::PushColumn(const TListColumn& column, bool insert) {
  if (!FHandle) return;
  LVCOLUMNA description{};
  description.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  description.pszText = TextOf(column.FCaption);
  description.cx = column.FWidth;
  description.iSubItem = column.FIndex;
  if (!insert) {
    // A new caption must not touch the width: FWidth is left out, and the column stays as wide as
    // the control shows it.
    description.mask &= ~LVCF_WIDTH;
    ListView_SetColumn(FHandle, column.FIndex, &description);
    return;
  }
  ListView_InsertColumn(FHandle, column.FIndex, &description);
  // Texts that rows in the control got before their column existed.
  if (column.FIndex > 0 && ListView_GetItemCount(FHandle) > 0)
    for (const auto& item : FItems.FItems)
      if (column.FIndex <= item->FSubItems.Count()) PushText(*item, column.FIndex);
}

void TListView::PushItem(const TListItem& item) {
  if (!FHandle) return;
  TQuietScope quiet(FQuiet);
  LVITEMW row{};
  row.mask = LVIF_TEXT | LVIF_STATE;
  row.iItem = item.FIndex;
  row.pszText = TextOf(item.FCaption);
  // Restores the selection kept from an earlier window. The resulting notification still reaches
  // ItemChanged, which records the state but raises no event.
  row.state = item.FSelected ? LVIS_SELECTED : 0;
  row.stateMask = LVIS_SELECTED;
  // The wide message is sent explicitly, since the ANSI one would lose letters outside the code
  // page. An insert carries just the caption; the sub-item texts follow one by one.
  SendMessageW(FHandle, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
  for (int i = 0; i < item.FSubItems.Count(); ++i) PushText(item, i + 1);
}

void TListView::PushText(const TListItem& item, int column) {
  if (!FHandle) return;
  const std::wstring& text = column == 0 ? item.FCaption : item.FSubItems.FTexts[static_cast<size_t>(column - 1)];
  LVITEMW change{};
  change.iSubItem = column;
  change.pszText = TextOf(text);
  SendMessageW(FHandle, LVM_SETITEMTEXTW, static_cast<WPARAM>(item.FIndex), reinterpret_cast<LPARAM>(&change));
}

void TListView::PushSelected(const TListItem& item, bool selected) {
  if (!FHandle) return;
  // Deliberately without a TQuietScope: the notification this causes is what raises OnSelectItem
  // for SetSelected.
  ListView_SetItemState(FHandle, item.FIndex, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void TListView::DeleteFromControl(int index) {
  if (!FHandle) return;
  TQuietScope quiet(FQuiet);
  ListView_DeleteItem(FHandle, index);
}

void TListView::ClearControl() {
  if (!FHandle) return;
  TQuietScope quiet(FQuiet);
  ListView_DeleteAllItems(FHandle);
}

// Copies the selection out of the control into the rows. It needs the window, and runs at
// WM_DESTROY so that Selected() still answers afterwards and PushItem can restore the selection in
// the next window.
void TListView::CaptureSelection() {
  for (const auto& item : FItems.FItems)
    item->FSelected = (ListView_GetItemState(FHandle, item->FIndex, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void TListView::DoSelectItem(TListItem& item, bool selected) {
  if (OnSelectItem) OnSelectItem(this, &item, selected);
}

void TListView::ItemChanged(const NMLISTVIEW& change) {
  // The exclusive or leaves the bits that changed. Going from LVIS_FOCUSED to LVIS_FOCUSED |
  // LVIS_SELECTED leaves LVIS_SELECTED and passes; a change of focus alone leaves no such bit and
  // is ignored.
  if (!(change.uChanged & LVIF_STATE) || !((change.uOldState ^ change.uNewState) & LVIS_SELECTED)) return;
  const bool selected = (change.uNewState & LVIS_SELECTED) != 0;
  if (change.iItem == -1) {  // every row at once
    for (const auto& item : FItems.FItems) {
      // The control names no single row here, so the stored state tells which rows really change.
      // Rows already in the new state raise no event.
      if (item->FSelected == selected) continue;
      item->FSelected = selected;
      if (!FQuiet) DoSelectItem(*item, selected);
    }
    return;
  }
  if (change.iItem < 0 || change.iItem >= FItems.Count()) return;
  TListItem& item = FItems.Item(change.iItem);
  // Recorded even while FQuiet holds, so the stored state follows the control; only the event is
  // withheld.
  item.FSelected = selected;
  if (!FQuiet) DoSelectItem(item, selected);
}

// Takes over a width from the control, enforcing the minimum. With a minimum of 40, a drag to 25
// sets the control back to 40 and stores 40. If that correction is reported in turn, the width is
// no longer below the minimum and nothing more is corrected.
void TListView::HeaderWidthChanged(int column) {
  if (column < 0 || column >= FColumns.Count()) return;
  TListColumn& described = FColumns[column];
  int width = ListView_GetColumnWidth(FHandle, column);
  if (width < described.FMinWidth) {
    width = described.FMinWidth;
    ListView_SetColumnWidth(FHandle, column, width);
  }
  // Stored so that a window built later starts with the width the user chose.
  described.FWidth = width;
}

// Returning true means that the notification was handled and result holds the answer for the
// control; false leaves it to the caller.
bool TListView::CNNotify(NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case LVN_COLUMNCLICK: {
      const auto& click = reinterpret_cast<const NMLISTVIEW&>(header);
      if (OnColumnClick && click.iSubItem >= 0 && click.iSubItem < FColumns.Count())
        OnColumnClick(this, &FColumns[click.iSubItem]);
      result = 0;
      return true;
    }
    case LVN_ITEMCHANGED:
      ItemChanged(reinterpret_cast<const NMLISTVIEW&>(header));
      result = 0;
      return true;
    // Both forms are handled, as the control may send either the ANSI or the wide one.
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW:
      result = FReadOnly ? TRUE : FALSE;  // TRUE refuses the edit
      return true;
    case NM_CUSTOMDRAW:
      if (header.hwndFrom != FHandle) return false;  // the header's own drawing
      result = CustomDraw(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
      return true;
  }
  return false;
}

LRESULT TListView::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // The header is a child of the list view, so its notifications arrive here and not at
      // CNNotify's parent.
      if (header->hwndFrom != ListView_GetHeader(FHandle)) break;
      // The control resizes its column first; a width below the column's minimum is put back.
      const UINT code = header->code;
      const auto* change = reinterpret_cast<const NMHEADERA*>(lParam);
      const int column = change->iItem;
      const bool width = change->pitem && (change->pitem->mask & HDI_WIDTH);
      const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
      // HeaderWidthChanged reads the width back from the control, so it must follow the base call,
      // which lets the control apply the change. Changes of other header properties are passed
      // over.
      if ((code == HDN_ITEMCHANGEDA || code == HDN_ITEMCHANGEDW) && width) HeaderWidthChanged(column);
      return result;
    }
    case WM_CONTEXTMENU: {
      if (!OnContextPopup) break;
      // The casts keep the sign: on a monitor left of the primary one x can be negative, and
      // 0xFFF6 must become -10, not 65526.
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (lParam == -1) {  // from the keyboard: below the first selected row, or at the corner
        point = POINT{0, 0};
        if (TListItem* item = Selected()) {
          RECT row;
          if (ListView_GetItemRect(FHandle, item->Index(), &row, LVIR_LABEL)) point = POINT{row.left, row.bottom};
        }
        // The keyboard point was worked out in client coordinates, while a mouse point already
        // comes in screen coordinates. If no row is selected or its rectangle cannot be had, this
        // converts the client corner (0, 0).
        ClientToScreen(FHandle, &point);
      }
      OnContextPopup(this, point);
      return 0;
    }
    case WM_DESTROY:
      // Done before the message goes on to the base class, while the control can still be asked
      // about its rows.
      CaptureSelection();
      break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}
