#pragma once
// What the benchmarks of the picture list share: the timing of pairs, driving a list as a user
// does, and the baseline, a plain list view filled and changed with its drawing held. The
// baseline uses plain Win32 calls alone, none of the program's helpers.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BaselineColumns.h"
#include "BenchSupport.h"
#include "support/UserInput.h"
#include "support/WineTestSupport.h"
#include "ui/main/FormMain.h"
#include "win/controls/ListView.h"
#include "win/window/Application.h"

// --- timing ------------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

// The step of the performance counter, in seconds.
inline double TimerStep() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return 1.0 / static_cast<double>(frequency.QuadPart);
}

struct Pair {
  std::vector<double> Ours, Baseline;
  void Print(const std::string& name) const {
    const double ours = Median(Ours), baseline = Median(Baseline);
    std::printf("%-40s ours %10.1f ms   baseline %10.1f ms   (%zu pairs)\n", name.c_str(), ours * 1000, baseline * 1000,
                Ours.size());
    if (std::min(ours, baseline) < 100 * TimerStep()) std::printf("  (a sample is below 100 timer steps)\n");
    std::printf("%s ratio: %.2f\n", name.c_str(), ours / baseline);
    std::fflush(stdout);
  }
};

// Runs `ours` and `baseline` `runs` times each, the order alternating.
inline Pair Paired(int runs, const std::function<double()>& ours, const std::function<double()>& baseline) {
  Pair pair;
  for (int run = 0; run < runs; ++run)
    InAlternatingOrder(
        run, [&] { pair.Ours.push_back(ours()); }, [&] { pair.Baseline.push_back(baseline()); });
  return pair;
}

// --- driving a list as a user does ---------------------------------------------------------------

inline void Settle() { Application.ProcessMessages(); }

inline void Focus(HWND window, HWND control) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(control);
  Require(PumpMessagesUntil([&] { return GetFocus() == control; }), "the list did not get the focus");
  Settle();
}

// Home selects row 0 alone (End first, so that the focus moves to it).
inline void ChooseFirstRow(const std::function<int()>& selectedCount, const std::function<int()>& firstSelected,
                           std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  PressKey(VK_END);
  PressKey(VK_HOME);
  Require(PumpMessagesUntil([&] { return selectedCount() == 1 && firstSelected() == 0; }, bound),
          "Home did not select row 0");
  Settle();
}

// Shift+End timed until `rows` rows are selected and the list has painted.
inline double TimedShiftEnd(HWND list, int rows, const std::function<int()>& selectedCount) {
  const Clock::time_point start = Clock::now();
  PressKeyHolding(VK_SHIFT, VK_END);
  Require(PumpMessagesUntil([&] { return selectedCount() == rows; }, std::chrono::minutes(10)),
          "Shift+End did not select the rows");
  Settle();
  UpdateWindow(list);
  return SecondsSince(start);
}

// --- the baseline: a plain list view, filled and changed with its drawing held ---------------

// A row as the baseline shows it: the name, the mode's word and the folder, cut from the path
// before any timing starts.
struct PlainRow {
  std::string Path, Name, Folder;
  const char* Mode = "centre";
};

inline PlainRow PlainRowOf(const std::string& path, const char* mode = "centre") {
  const size_t slash = path.find_last_of('\\');
  return PlainRow{path, path.substr(slash + 1), path.substr(0, slash), mode};
}

// A top-level window that holds a plain list view with the program's columns. A kind of
// baseline that answers the list's notifications overrides Message.
class PlainListView {
public:
  // The window, hidden, of the given outer size; the list view comes with MakeList.
  PlainListView(int width, int height) {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = WindowProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "PlainListHost";
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    FWindow = CreateWindowA("PlainListHost", "Baseline", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);
  }
  virtual ~PlainListView() { DestroyWindow(FWindow); }
  PlainListView(const PlainListView&) = delete;
  PlainListView& operator=(const PlainListView&) = delete;

  HWND Window() const { return FWindow; }
  HWND List() const { return FList; }
  const std::vector<PlainRow>& Rows() const { return FRows; }

  // The list view made in `parent` at `place`, with the program's columns.
  HWND MakeList(HWND parent, const RECT& place) {
    FList = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, parent, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    Require(FList != nullptr, "cannot make the baseline's list view");
    AddBaselineColumns(FList, 100);
    return FList;
  }

  // The rows to show, kept for InsertRows.
  void SetRows(std::vector<PlainRow> rows) { FRows = std::move(rows); }

  // Every kept row put into the list view, with its drawing held.
  void InsertRows() {
    Held([&] {
      for (size_t i = 0; i < FRows.size(); ++i) InsertRow(static_cast<int>(i), FRows[i]);
    });
  }

  // One row more, kept and shown at the end.
  void AddRow(PlainRow row) {
    FRows.push_back(std::move(row));
    InsertRow(static_cast<int>(FRows.size() - 1), FRows.back());
  }

  // Runs `work` with the control's drawing held; it draws once afterwards.
  void Held(const std::function<void()>& work) {
    SendMessageA(FList, WM_SETREDRAW, FALSE, 0);
    work();
    SendMessageA(FList, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(FList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }

  void SetAllSelected(bool selected) {
    Held([&] { ListView_SetItemState(FList, -1, selected ? LVIS_SELECTED : 0, LVIS_SELECTED); });
  }

  void SelectRange(int from, int count) {
    Held([&] {
      for (int i = from; i < from + count; ++i) ListView_SetItemState(FList, i, LVIS_SELECTED, LVIS_SELECTED);
    });
  }

  void DeleteSelected() {
    std::vector<int> selected;
    for (int i = ListView_GetNextItem(FList, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(FList, i, LVNI_SELECTED))
      selected.push_back(i);
    Held([&] {
      for (auto i = selected.rbegin(); i != selected.rend(); ++i) ListView_DeleteItem(FList, *i);
    });
    // The kept rows go in one pass as well.
    std::vector<PlainRow> kept;
    kept.reserve(FRows.size());
    size_t next = 0;
    for (size_t i = 0; i < FRows.size(); ++i) {
      if (next < selected.size() && selected[next] == static_cast<int>(i)) {
        ++next;
        continue;
      }
      kept.push_back(std::move(FRows[i]));
    }
    FRows.swap(kept);
  }

  int SelectedCount() const { return static_cast<int>(ListView_GetSelectedCount(FList)); }

protected:
  // A message to the window; this one leaves each to the system.
  virtual LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(FWindow, msg, wParam, lParam);
  }

private:
  void InsertRow(int at, PlainRow& row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = at;
    item.pszText = row.Name.data();
    const int index = ListView_InsertItem(FList, &item);
    ListView_SetItemText(FList, index, 1, const_cast<char*>(row.Mode));
    ListView_SetItemText(FList, index, 2, row.Folder.data());
  }

  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<PlainListView*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      self->FWindow = window;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<PlainListView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return self ? self->Message(msg, wParam, lParam) : DefWindowProcA(window, msg, wParam, lParam);
  }

  HWND FWindow = nullptr;
  HWND FList = nullptr;
  std::vector<PlainRow> FRows;
};

// --- deleting selected rows ----------------------------------------------------------------------

// Rows `from` to `from + count` of the settings window's list selected, then the delete command
// timed until the list has painted.
inline double TimedDelete(TFormMain& form, int from, int count) {
  TListView& list = *form.ListViewPictures;
  const int before = form.PictureCount();
  {
    TListItems::TUpdateScope held(list.Items());
    for (int i = from; i < from + count; ++i) list.Items()[i].SetSelected(true);
  }
  Settle();
  UpdateWindow(list.Handle());
  const Clock::time_point start = Clock::now();
  form.ButtonDeletePictureClick(nullptr);
  UpdateWindow(list.Handle());
  const double seconds = SecondsSince(start);
  Require(form.PictureCount() == before - count, "the rows were not deleted");
  return seconds;
}

// The same for the baseline, shown with its rows.
inline double TimedDelete(PlainListView& plain, int from, int count) {
  const int before = ListView_GetItemCount(plain.List());
  plain.SelectRange(from, count);
  Settle();
  UpdateWindow(plain.List());
  const Clock::time_point start = Clock::now();
  plain.DeleteSelected();
  UpdateWindow(plain.List());
  const double seconds = SecondsSince(start);
  Require(ListView_GetItemCount(plain.List()) == before - count, "the baseline did not delete");
  return seconds;
}
