// The list view: rows and columns mirrored into a real SysListView32, the selection, the
// events raised from its notifications, and the control built again from the wrapper.

#include "win/controls/ListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/MouseInput.h"
#include "support/UserInput.h"
#include "support/WineTestSupport.h"
#include "win/window/Application.h"
#include "win/window/Form.h"

namespace {

// Drives a list view wrapper and the real control behind it, and checks that the two agree. A
// small host form carries the list with three fixed columns, and the fixture creates that form
// before a test and destroys it afterwards. Tests change rows through the wrapper or send input to
// the window, then read the result back both by list-view messages and through the wrapper. The
// fixture's handlers log selection and column events, and tests clear that log once their own
// set-up has run. Input tests show the form first and pump messages until the expected state
// arrives. A hook on the thread counts rows that reach the control while it is drawing.
class TListHost : public TForm {
public:
  explicit TListHost(TComponent* owner) : TForm(owner, "TKorvexListHost") { SetClientSize(420, 260); }
  TListView* List = nullptr;

protected:
  void CreateComponents() override {
    List = &TComponent::Create<TListView>(*this);
    List->SetParent(this);
    List->SetBounds(8, 8, 400, 240);
    List->SetMultiSelect(true);
    List->SetReadOnly(true);
    List->SetHideSelection(false);
    const struct {
      const char* caption;
      int width;
      // Only the first column has a minimum above zero, and its starting width of 120 already
      // clears that 100, so the three widths reach the control as written here.
      int minWidth;
    } columns[] = {{"Рисунок", 120, 100}, {"Режим", 70, 0}, {"Путь к файлу", 200, 0}};
    for (const auto& c : columns) {
      TListColumn& column = List->Columns().Add();
      column.SetCaption(c.caption);
      column.SetMinWidth(c.minWidth);
      column.SetWidth(c.width);
    }
  }
};

// Asks the control itself rather than the wrapper, so a row the wrapper holds but never passed on
// shows up as a difference. The zeroed buffer makes a failed read come back as an empty string; a
// text longer than 1023 characters would be cut.
std::string ControlText(HWND list, int row, int column) {
  char text[1024] = {};
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

// Reads exactly three cells per row to match the host's columns. Rows compared with this result
// must therefore have three texts, with the caption first.
std::vector<std::vector<std::string>> ControlRows(HWND list) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < ListView_GetItemCount(list); ++i)
    rows.push_back({ControlText(list, i, 0), ControlText(list, i, 1), ControlText(list, i, 2)});
  return rows;
}

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Packs x into the low word and y into the high word, as mouse messages expect. The point has to
// be in client coordinates of the window that receives the message.
LPARAM PointParam(POINT p) { return MAKELPARAM(p.x, p.y); }

// Counts the rows put into a list view of this thread one at a time while it draws (inserted,
// or given a text or state), through a hook on the thread's sent messages; a row changed while
// the control's drawing is held does not count.
class DrawnRowRequests {
public:
  // The counter and the list of held windows are shared statics, reset here, so one instance may
  // live at a time. A window whose drawing was held before this point counts as drawing.
  DrawnRowRequests() {
    Count = 0;
    Held.clear();
    // Hooks the current thread alone, which is why no module handle is needed. The hook sees a
    // sent message before the window procedure does; posted messages do not pass through it.
    FHook = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
  }
  ~DrawnRowRequests() { UnhookWindowsHookEx(FHook); }
  DrawnRowRequests(const DrawnRowRequests&) = delete;
  DrawnRowRequests& operator=(const DrawnRowRequests&) = delete;
  int Value() const { return Count; }

private:
  static bool IsListView(HWND window) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    return lstrcmpiA(name, WC_LISTVIEWA) == 0;
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && IsListView(message->hwnd)) {
      switch (message->message) {
        case WM_SETREDRAW:
          // Releasing removes all entries for the window, however often it was held. Holds
          // therefore do not nest: hold, hold, release leaves the window drawing, and its next row
          // message counts.
          if (message->wParam)
            Held.erase(std::remove(Held.begin(), Held.end(), message->hwnd), Held.end());
          else
            Held.push_back(message->hwnd);
          break;
        case LVM_INSERTITEMA:
        case LVM_INSERTITEMW:
        case LVM_SETITEMA:
        case LVM_SETITEMW:
        case LVM_SETITEMTEXTA:
        case LVM_SETITEMTEXTW:
        case LVM_SETITEMSTATE:
          // One row can add several to the count, for example an insert followed by two sub-item
          // texts gives 3. The tests expect 0, so the exact weight does not matter.
          if (std::find(Held.begin(), Held.end(), message->hwnd) == Held.end()) ++Count;
          break;
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  // Static because the system calls the hook as a plain function, with no argument through which
  // an instance could be passed.
  static inline int Count = 0;
  static inline std::vector<HWND> Held;
  HHOOK FHook;
};

class ListView : public testing::Test {
protected:
  void SetUp() override {
    Application.CreateForm(FHost);
    List().OnSelectItem = [this](TObject* sender, TListItem* item, bool selected) {
      EXPECT_EQ(&List(), sender);
      // Stores the index the row has at the moment of the event, not the item pointer, so the log
      // can still be compared after rows are deleted or moved.
      Selections.emplace_back(item->Index(), selected);
    };
    List().OnColumnClick = [this](TObject* sender, TListColumn* column) {
      EXPECT_EQ(&List(), sender);
      ColumnClicks.push_back(column);
    };
  }
  void TearDown() override { Application.DestroyForms(); }

  TListView& List() { return *FHost->List; }
  // Fetches the handle anew on each call because the control can be destroyed and rebuilt within a
  // test. Asking for it also creates the window if there is none yet, so a test that studies the
  // first creation must not call this beforehand.
  HWND Window() { return List().Handle(); }

  // The first text becomes the caption and the rest become sub-items, so sub-item indexes run one
  // behind the control's columns: texts[2] is SubItems()[1] and column 2. A row needs at least one
  // text.
  void AddRows(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& texts : rows) {
      TListItem& item = List().Items().Add();
      item.SetCaption(texts[0]);
      for (size_t i = 1; i < texts.size(); ++i) item.SubItems().Add(texts[i]);
    }
  }

  // Tests that click, type or look at the update region need a visible window with its first paint
  // behind it, hence the forced update and the emptied queue.
  void ShowHost() {
    FHost->Show();
    UpdateWindow(FHost->Handle());
    Application.ProcessMessages();
  }

  TListHost* FHost = nullptr;
  std::vector<std::pair<int, bool>> Selections;
  std::vector<TListColumn*> ColumnClicks;
};

// Tests rely on details here: three texts per row, Cyrillic in captions and paths, and a single
// caption beginning with L, at index 2, for the typing test.
const std::vector<std::vector<std::string>> kRows = {
    {"sea.jpg", "в центре", "C:\\Pictures"},
    {"море.jpg", "размножить", "C:\\Картинки"},
    {"lake.bmp", "растянуть", "D:\\"},
    {"hill.wmf", "в центре", "\\\\server\\share"},
};

TEST_F(ListView, RowsAndColumnsAreMirroredIntoTheControl) {
  AddRows(kRows);
  EXPECT_EQ(kRows, ControlRows(Window()));
  HWND header = ListView_GetHeader(Window());
  ASSERT_EQ(3, Header_GetItemCount(header));
  const char* captions[] = {"Рисунок", "Режим", "Путь к файлу"};
  const int widths[] = {120, 70, 200};
  for (int i = 0; i < 3; ++i) {
    char text[64] = {};
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof(text);
    ASSERT_TRUE(ListView_GetColumn(Window(), i, &column));
    EXPECT_STREQ(captions[i], text);
    EXPECT_EQ(widths[i], ListView_GetColumnWidth(Window(), i));
    EXPECT_EQ(widths[i], List().Columns()[i].Width());
  }
  EXPECT_EQ(4, List().Items().Count());
  EXPECT_EQ("море.jpg", List().Items()[1].Caption());
  EXPECT_EQ("C:\\Картинки", List().Items()[1].SubItems()[1]);
}

TEST_F(ListView, StyleFollowsTheSettings) {
  // Read from the window at each call, so the checks after the setters see the control's current
  // style and not an earlier copy.
  const auto style = [this] { return static_cast<DWORD>(GetWindowLongA(Window(), GWL_STYLE)); };
  const auto headerStyle = [this] {
    return static_cast<DWORD>(GetWindowLongA(ListView_GetHeader(Window()), GWL_STYLE));
  };
  // The view kind is a number inside a masked field, not a single flag, so it is compared for
  // equality after masking.
  EXPECT_EQ(static_cast<DWORD>(LVS_REPORT), style() & LVS_TYPEMASK);
  EXPECT_EQ(0u, style() & (LVS_SINGLESEL | LVS_EDITLABELS | LVS_NOSORTHEADER | LVS_SORTASCENDING | LVS_SORTDESCENDING));
  EXPECT_NE(0u, style() & LVS_SHOWSELALWAYS);
  EXPECT_NE(0u, headerStyle() & HDS_BUTTONS);

  List().SetMultiSelect(false);
  List().SetReadOnly(false);
  List().SetHideSelection(true);
  List().SetColumnClick(false);
  EXPECT_NE(0u, style() & LVS_SINGLESEL);
  EXPECT_NE(0u, style() & LVS_EDITLABELS);
  EXPECT_EQ(0u, style() & LVS_SHOWSELALWAYS);
  EXPECT_NE(0u, style() & LVS_NOSORTHEADER);
  EXPECT_EQ(0u, headerStyle() & HDS_BUTTONS);
}

TEST_F(ListView, DeletingARowMovesTheLaterOnesUp) {
  AddRows(kRows);
  List().Items().Delete(1);
  const std::vector<std::vector<std::string>> expected = {kRows[0], kRows[2], kRows[3]};
  EXPECT_EQ(expected, ControlRows(Window()));
  ASSERT_EQ(3, List().Items().Count());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(i, List().Items()[i].Index());
    EXPECT_EQ(expected[static_cast<size_t>(i)][0], List().Items()[i].Caption());
  }
  // Three rows are left, so 3 is the first index past the end. Likewise a row has two sub-items,
  // which makes 2 the first bad index there.
  EXPECT_THROW(List().Items().Delete(3), std::out_of_range);
  EXPECT_THROW(List().Items()[-1], std::out_of_range);
  EXPECT_THROW(List().Items()[0].SubItems()[2], std::out_of_range);
  List().Items().Clear();
  EXPECT_EQ(0, List().Items().Count());
  EXPECT_EQ(0, ListView_GetItemCount(Window()));
}

TEST_F(ListView, SelectionSetFromCodeRaisesTheEventOncePerChange) {
  AddRows(kRows);
  EXPECT_EQ(0, List().SelCount());
  EXPECT_EQ(nullptr, List().Selected());
  List().Items()[2].SetSelected(true);
  List().Items()[0].SetSelected(true);
  List().Items()[0].SetSelected(true);  // no change, no event
  EXPECT_EQ(2, List().SelCount());
  EXPECT_EQ(&List().Items()[0], List().Selected()) << "the selected row with the lowest index";
  EXPECT_TRUE(List().Items()[2].Selected());
  EXPECT_FALSE(List().Items()[1].Selected());
  List().Items()[0].SetSelected(false);
  EXPECT_EQ(&List().Items()[2], List().Selected());
  // Events follow the order of the calls, not of the rows: row 2 comes before row 0, and the
  // repeated call on row 0 leaves no entry.
  EXPECT_EQ((std::vector<std::pair<int, bool>>{{2, true}, {0, true}, {0, false}}), Selections);
}

TEST_F(ListView, DeletingAndClearingRaiseNoSelectionEvents) {
  AddRows(kRows);
  List().Items()[1].SetSelected(true);
  List().Items()[3].SetSelected(true);
  Selections.clear();
  List().Items().Delete(1);
  EXPECT_EQ(1, List().SelCount());
  // Rows 1 and 3 were selected; with row 1 gone, the old row 3 answers as index 2 and stays
  // selected.
  EXPECT_EQ(2, List().Selected()->Index());
  List().Items().Clear();
  EXPECT_EQ(0, List().SelCount());
  EXPECT_TRUE(Selections.empty());
}

TEST_F(ListView, AClickOnARowSelectsIt) {
  AddRows(kRows);
  ShowHost();
  RECT row;
  ASSERT_TRUE(ListView_GetItemRect(Window(), 1, &row, LVIR_LABEL));
  // Both messages are posted before any is handled. The control may wait for the button's release
  // in a loop of its own while handling the press, so the release must already be queued.
  PostMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(CentreOf(row)));
  PostMessageA(Window(), WM_LBUTTONUP, 0, PointParam(CentreOf(row)));
  ASSERT_TRUE(PumpMessagesUntil([this] { return List().SelCount() == 1; }));
  EXPECT_EQ(&List().Items()[1], List().Selected());
  EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, true}}), Selections);
}

TEST_F(ListView, AHeaderClickRaisesColumnClickAndNeverSorts) {
  // The captions run b, a, c, which is neither ascending nor descending, so a sort in either
  // direction would change the rows compared below.
  AddRows({{"b.jpg", "x", "C:\\"}, {"a.jpg", "y", "C:\\"}, {"c.jpg", "z", "C:\\"}});
  const auto before = ControlRows(Window());
  ShowHost();
  HWND header = ListView_GetHeader(Window());
  // The first column is clicked twice, with another in between, so a sort that switches direction
  // on a repeated click would be noticed too.
  for (int column : {0, 1, 0}) {
    RECT r;
    ASSERT_TRUE(Header_GetItemRect(header, column, &r));
    PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(CentreOf(r)));
    PostMessageA(header, WM_LBUTTONUP, 0, PointParam(CentreOf(r)));
  }
  ASSERT_TRUE(PumpMessagesUntil([this] { return ColumnClicks.size() == 3; }));
  EXPECT_EQ((std::vector<TListColumn*>{&List().Columns()[0], &List().Columns()[1], &List().Columns()[0]}),
            ColumnClicks);
  EXPECT_EQ("Режим", ColumnClicks[1]->Caption());
  EXPECT_EQ(before, ControlRows(Window()));
  EXPECT_EQ("b.jpg", List().Items()[0].Caption());
}

TEST_F(ListView, ReplacingASubItemRedrawsItsRow) {
  AddRows(kRows);
  ShowHost();
  // Paints whatever is pending so that the update region starts empty; otherwise the region found
  // later could be left over from showing the form.
  UpdateWindow(Window());
  RECT none;
  ASSERT_FALSE(GetUpdateRect(Window(), &none, FALSE));
  List().Items()[2].SubItems().SetStrings(0, "в центре");
  EXPECT_EQ("в центре", ControlText(Window(), 2, 1));
  EXPECT_EQ("в центре", List().Items()[2].SubItems()[0]);
  RECT dirty, row, overlap;
  // Nothing may pump messages between the replacement and this call, because a paint would empty
  // the region. Both rectangles are in client coordinates, so they can be intersected directly.
  ASSERT_TRUE(GetUpdateRect(Window(), &dirty, FALSE));
  ASSERT_TRUE(ListView_GetItemRect(Window(), 2, &row, LVIR_BOUNDS));
  EXPECT_TRUE(IntersectRect(&overlap, &dirty, &row));
}

TEST_F(ListView, AColumnIsNeverNarrowerThanItsMinimum) {
  HWND header = ListView_GetHeader(Window());
  const struct {
    int column;
    int requested;
    int expected;
  } cases[] = {{0, 50, 100}, {0, 150, 150}, {1, 30, 30}};
  for (const auto& c : cases) {
    // As the header reports a drag of its divider.
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = c.requested;
    // The width goes straight to the header and bypasses the wrapper's setter, so the limit has to
    // be applied from the header's notification, and the wrapper's own width has to follow.
    Header_SetItem(header, c.column, &item);
    EXPECT_EQ(c.expected, ListView_GetColumnWidth(Window(), c.column)) << c.column << " " << c.requested;
    EXPECT_EQ(c.expected, List().Columns()[c.column].Width());
  }
  List().Columns()[0].SetWidth(10);
  EXPECT_EQ(100, ListView_GetColumnWidth(Window(), 0));
}

TEST_F(ListView, TheControlIsBuiltAgainFromTheRows) {
  AddRows(kRows);
  List().Items()[1].SetSelected(true);
  List().Items()[3].SetSelected(true);
  List().Items()[0].SubItems().SetStrings(1, "E:\\");
  Selections.clear();
  List().SetParent(nullptr);
  EXPECT_FALSE(List().HandleAllocated());
  // With no window to ask, the count and the selected row must come from what the wrapper itself
  // keeps.
  EXPECT_EQ(2, List().SelCount());
  EXPECT_EQ(&List().Items()[1], List().Selected());
  List().SetParent(FHost);
  ASSERT_TRUE(List().HandleAllocated());
  auto expected = kRows;
  expected[0][2] = "E:\\";
  EXPECT_EQ(expected, ControlRows(Window()));
  EXPECT_EQ(2u, ListView_GetSelectedCount(Window()));
  // The search starts after the given index: from -1 it finds row 1, and from 1 it finds row 3.
  // Together with the count of 2 this pins down the whole selection.
  EXPECT_EQ(1, ListView_GetNextItem(Window(), -1, LVNI_SELECTED));
  EXPECT_EQ(3, ListView_GetNextItem(Window(), 1, LVNI_SELECTED));
  EXPECT_EQ(3, Header_GetItemCount(ListView_GetHeader(Window())));
  EXPECT_TRUE(Selections.empty());
}

TEST_F(ListView, CaptionsCannotBeEdited) {
  AddRows(kRows);
  ShowHost();
  // The host sets the list read-only, so the control refuses to start an edit and returns no edit
  // window.
  EXPECT_EQ(nullptr, ListView_EditLabel(Window(), 0));
  EXPECT_EQ(nullptr, ListView_GetEditControl(Window()));
  EXPECT_EQ("sea.jpg", ControlText(Window(), 0, 0));
}

TEST_F(ListView, ARightClickAsksForThePopupAtItsScreenPoint) {
  AddRows(kRows);
  std::vector<POINT> asked;
  List().OnContextPopup = [&](TObject* sender, POINT point) {
    EXPECT_EQ(&List(), sender);
    asked.push_back(point);
  };
  ShowHost();
  RECT row;
  ASSERT_TRUE(ListView_GetItemRect(Window(), 2, &row, LVIR_LABEL));
  const POINT client = CentreOf(row);
  POINT screen = client;
  ClientToScreen(Window(), &screen);
  // The control reads the click's place from the message's own position.
  ASSERT_TRUE(PlacePointer(screen));
  PostMessageA(Window(), WM_RBUTTONDOWN, MK_RBUTTON, PointParam(client));
  PostMessageA(Window(), WM_RBUTTONUP, 0, PointParam(client));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !asked.empty(); }));
  EXPECT_NEAR(screen.x, asked[0].x, 2);
  EXPECT_NEAR(screen.y, asked[0].y, 2);

  // From the keyboard: below the first selected row, inside the control.
  List().Items()[1].SetSelected(true);
  // A position of -1 is how the system marks a request made from the keyboard. The message is
  // sent, not posted, so the handler has already run when the count is checked; a count of 2 also
  // shows that the right click asked just once.
  SendMessageA(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Window()), -1);
  ASSERT_EQ(2u, asked.size());
  RECT area;
  GetWindowRect(Window(), &area);
  EXPECT_TRUE(PtInRect(&area, asked[1]));
}

TEST_F(ListView, RowsNeverReachTheControlOneByOneWhileItDraws) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 300; ++i)
    rows.push_back({"picture " + std::to_string(i) + ".jpg", "в центре", "C:\\Pictures\\" + std::to_string(i / 10)});
  AddRows(rows);
  List().Items()[7].SetSelected(true);
  // The rows and the selection must be in place before any window exists, or the first case would
  // not measure how creation brings them over.
  ASSERT_FALSE(List().HandleAllocated()) << "the window waits for the first show";
  const struct {
    const char* way;
    std::function<void()> bringRows;
  } cases[] = {
      {"the first show", [this] { ShowHost(); }},
      {"the control built again",
       [this] {
         List().SetParent(nullptr);
         List().SetParent(FHost);
         Application.ProcessMessages();
       }},
      {"rows added with the drawing held",
       [this] {
         // The scope ends with the lambda, before the count is read, so row messages sent after
         // drawing is switched back on would be counted as well.
         TListItems::TUpdateScope update(List().Items());
         AddRows({{"more.jpg", "в центре", "C:\\"}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    DrawnRowRequests requests;
    c.bringRows();
    EXPECT_EQ(0, requests.Value());
  }
  rows.push_back({"more.jpg", "в центре", "C:\\"});
  EXPECT_EQ(rows, ControlRows(Window()));
  EXPECT_EQ(1u, ListView_GetSelectedCount(Window()));
  EXPECT_EQ(7, ListView_GetNextItem(Window(), -1, LVNI_SELECTED));
}

TEST_F(ListView, ShiftEndSelectsFromTheFocusedRowToTheLastWithAnEventPerRow) {
  AddRows(kRows);
  ShowHost();
  SetForegroundWindow(FHost->Handle());
  SetFocus(Window());
  ASSERT_TRUE(PumpMessagesUntil([this] { return GetFocus() == Window(); }));
  PressKey(VK_DOWN);
  // Home leaves row 0 both focused and selected, which makes it the fixed end from which the Shift
  // selection below extends.
  PressKey(VK_HOME);
  ASSERT_TRUE(PumpMessagesUntil([this] { return List().SelCount() == 1 && List().Selected() == &List().Items()[0]; }));
  Application.ProcessMessages();
  Selections.clear();
  PressKeyHolding(VK_SHIFT, VK_END);
  // Three events and not four, since row 0 is already selected. The queue is then drained once
  // more so that a surplus event would still reach the log and fail the comparison.
  ASSERT_TRUE(PumpMessagesUntil([this] { return Selections.size() == 3; }));
  Application.ProcessMessages();
  EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}}), Selections);
  EXPECT_EQ(4, List().SelCount());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), List().SelectedIndices());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(List().Items()[i].Selected()) << i;
  Selections.clear();
  PressKeyHolding(VK_SHIFT, VK_HOME);
  ASSERT_TRUE(PumpMessagesUntil([this] { return Selections.size() == 3; }));
  Application.ProcessMessages();
  // The selection shrinks back to row 0, so rows 1 to 3 are each reported as deselected, lowest
  // first, and row 0 raises nothing.
  EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}}), Selections);
  EXPECT_EQ(1, List().SelCount());
}

TEST_F(ListView, TypingTheStartOfANameGoesToItsRow) {
  AddRows(kRows);
  ShowHost();
  SetForegroundWindow(FHost->Handle());
  SetFocus(Window());
  ASSERT_TRUE(PumpMessagesUntil([this] { return GetFocus() == Window(); }));
  PressKey('L');
  ASSERT_TRUE(PumpMessagesUntil([this] { return List().Selected() == &List().Items()[2]; }));
  EXPECT_EQ(2, ListView_GetNextItem(Window(), -1, LVNI_FOCUSED));
  EXPECT_EQ(1, List().SelCount());
}

TEST_F(ListView, SelectAllAndDeselectAllHoldTheDrawing) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 300; ++i) rows.push_back({"picture " + std::to_string(i) + ".jpg", "в центре", "C:\\"});
  AddRows(rows);
  ShowHost();
  // Selecting comes first so that both passes change all 300 rows; deselecting an empty selection
  // would raise no events.
  for (bool selected : {true, false}) {
    SCOPED_TRACE(selected ? "select all" : "deselect all");
    Selections.clear();
    DrawnRowRequests requests;
    List().SetAllSelected(selected);
    EXPECT_EQ(0, requests.Value());
    EXPECT_EQ(selected ? 300 : 0, List().SelCount());
    // Stops the test on a wrong size, because front() and back() must not be called on an empty
    // log.
    ASSERT_EQ(300u, Selections.size());
    EXPECT_EQ(std::make_pair(0, selected), Selections.front());
    EXPECT_EQ(std::make_pair(299, selected), Selections.back());
  }
}

TEST_F(ListView, DeletingManyRowsKeepsTheSelectionAndFocusOfTheRowsLeft) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 8; ++i) rows.push_back({"picture " + std::to_string(i) + ".jpg", "в центре", "C:\\"});
  AddRows(rows);
  ShowHost();
  for (int i : {1, 2, 5, 7}) List().Items()[i].SetSelected(true);
  ListView_SetItemState(Window(), 5, LVIS_FOCUSED, LVIS_FOCUSED);
  Selections.clear();
  // Rows 0, 1, 4, 5 and 7 remain and become 0 to 4. Of the selected rows 1, 2, 5 and 7, row 2 is
  // deleted and the others move to 1, 3 and 4; the focus moves from 5 to 3.
  List().Items().DeleteRows({2, 3, 6});
  EXPECT_TRUE(Selections.empty());
  const std::vector<std::vector<std::string>> left = {rows[0], rows[1], rows[4], rows[5], rows[7]};
  EXPECT_EQ(left, ControlRows(Window()));
  EXPECT_EQ((std::vector<int>{1, 3, 4}), List().SelectedIndices());
  EXPECT_EQ(3, List().SelCount());
  EXPECT_EQ(3, ListView_GetNextItem(Window(), -1, LVNI_FOCUSED));
  // Removing the parent takes the control away, so the indexes now come from the wrapper and must
  // already include the shift caused by the deletion.
  List().SetParent(nullptr);
  EXPECT_EQ((std::vector<int>{1, 3, 4}), List().SelectedIndices()) << "as the control held it";
}

}  // namespace
