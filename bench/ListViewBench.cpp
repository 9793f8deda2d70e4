// Benchmark of the picture list's view as users meet it, each against a plain list view doing
// the same work with its drawing held, in the same run, in pairs whose order alternates; the
// figures are medians and every ratio is ours over the baseline's:
//  - the first show of the settings window at 1,000, 10,000, 30,000 and 100,000 rows, until the
//    list has painted (the baseline: the control made, filled and painted);
//  - select all and deselect all at 10,000 and 100,000 rows, until the list has painted, and the
//    CPU time the process spends in the second after that (nothing should be left to do);
//  - at 100,000 rows: deleting 10,000 selected rows, and Shift+End from the first row;
//  - at 100,000 rows, the whole program against the bench's own list program (ListBaseline.cpp):
//    its start (launch until it waits for input) and its close (close message until the
//    process has ended).
// The timer is the performance counter; its step is printed, and each sample is far above it.
//
// Usage: list_view_bench [PAIRS [program|view]]   (default 9 pairs of every figure; "program"
// times only the whole program, "view" only the rest)

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ListViewBenchSupport.h"
#include "support/KorvexProcess.h"
#include "support/MainFormSession.h"
#include "support/ProgramPlaces.h"
#include "support/UserInput.h"
#include "support/WineTestSupport.h"
#include "ui/main/FormMain.h"
#include "win/controls/ListView.h"
#include "win/window/Application.h"

namespace {

// --- the rows --------------------------------------------------------------------------------

std::string PathOfRow(int i) {
  return "C:\\Pictures\\Folder " + std::to_string(i / 100) + "\\picture " + std::to_string(i) + ".jpg";
}

std::string ListFileOfRows(int rows) {
  std::string text = "[Files]\r\n";
  for (int i = 0; i < rows; ++i) text += PathOfRow(i) + "=" + std::to_string(i % 3) + "\r\n";
  return text;
}

// --- the baseline: a plain list view, filled and changed with its drawing held ---------------

// The settings window as the baseline makes it again: its size and its child windows, each of a
// system class as it is and each of ours as a plain static window, the list view as a plain one.
struct ChildWindow {
  std::string ClassName, Text;
  DWORD Style = 0, ExStyle = 0;
  RECT Place{};     // in its parent's client area
  int Parent = -1;  // the index of its parent, -1 for the window itself
  bool IsList = false;
};

struct WindowShape {
  SIZE Client{};
  std::vector<ChildWindow> Children;
};

bool IsSystemClass(const std::string& name) {
  for (const char* system : {"Button", "Static", "Edit", "ComboBox", "msctls_updown32", "msctls_trackbar32"})
    if (lstrcmpiA(name.c_str(), system) == 0) return true;
  return false;
}

struct ShapeWalk {
  HWND Window;
  std::vector<HWND> Seen;
  WindowShape Shape;
};

BOOL CALLBACK DescribeChild(HWND child, LPARAM param) {
  auto& walk = *reinterpret_cast<ShapeWalk*>(param);
  const HWND parent = GetParent(child);
  const auto seenParent = std::find(walk.Seen.begin(), walk.Seen.end(), parent);
  const int parentIndex = seenParent == walk.Seen.end() ? -1 : static_cast<int>(seenParent - walk.Seen.begin());
  if (parent != walk.Window && parentIndex < 0) return TRUE;  // inside a child not made again
  if (parentIndex >= 0 && walk.Shape.Children[static_cast<size_t>(parentIndex)].IsList) return TRUE;
  ChildWindow described;
  char text[256] = {}, name[64] = {};
  GetClassNameA(child, name, sizeof(name));
  GetWindowTextA(child, text, sizeof(text));
  described.ClassName = name;
  described.Text = text;
  described.Style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
  described.ExStyle = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
  GetWindowRect(child, &described.Place);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&described.Place), 2);
  described.Parent = parentIndex;
  described.IsList = lstrcmpiA(name, WC_LISTVIEWA) == 0;
  walk.Seen.push_back(child);
  walk.Shape.Children.push_back(described);
  return TRUE;
}

WindowShape ShapeOf(HWND window) {
  ShapeWalk walk{window, {}, {}};
  RECT client{};
  GetClientRect(window, &client);
  walk.Shape.Client = SIZE{client.right, client.bottom};
  EnumChildWindows(window, DescribeChild, reinterpret_cast<LPARAM>(&walk));
  return walk.Shape;
}

// The settings window's shape made again around a plain list view of `rows` rows.
class PlainList : public PlainListView {
public:
  PlainList(const WindowShape& shape, int rows) : PlainListView(OuterWidth(shape), OuterHeight(shape)), FShape(shape) {
    const char* const modes[] = {"centre", "tile", "stretch"};
    std::vector<PlainRow> kept;
    for (int i = 0; i < rows; ++i) kept.push_back(PlainRowOf(PathOfRow(i), modes[i % 3]));
    SetRows(std::move(kept));
  }

  // The window's controls made, the list view filled with its drawing held, then the window
  // shown and painted.
  void Show() {
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    std::vector<HWND> made;
    for (const ChildWindow& child : FShape.Children) {
      const HWND parent = child.Parent < 0 ? Window() : made[static_cast<size_t>(child.Parent)];
      const RECT& r = child.Place;
      HWND window;
      if (child.IsList) {
        window = MakeList(parent, r);
      } else {
        const bool system = IsSystemClass(child.ClassName);
        const DWORD style = system ? child.Style : (child.Style & 0xFFFF0000u);
        window = CreateWindowExA(child.ExStyle, system ? child.ClassName.c_str() : "Static", child.Text.c_str(), style,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
      }
      SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      made.push_back(window);
    }
    Require(List() != nullptr, "the window has no list view");
    InsertRows();
    ShowWindow(Window(), SW_SHOW);
    UpdateWindow(Window());
  }

private:
  static RECT Outer(const WindowShape& shape) {
    RECT outer{0, 0, shape.Client.cx, shape.Client.cy};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return outer;
  }
  static int OuterWidth(const WindowShape& shape) { return Outer(shape).right - Outer(shape).left; }
  static int OuterHeight(const WindowShape& shape) { return Outer(shape).bottom - Outer(shape).top; }

  const WindowShape& FShape;
};

// --- pairs -------------------------------------------------------------------------------------

// Work left after a command has answered: the CPU time of this process over the next second
// while it handles whatever is queued.
double CpuInTheSecondAfter() {
  const double before = ProcessCpuSeconds();
  const Clock::time_point start = Clock::now();
  while (SecondsSince(start) < 1.0) {
    Application.ProcessMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return ProcessCpuSeconds() - before;
}

WindowShape ShapeOfOurs() {
  WriteListFile("[Files]\r\n");
  MainFormSession session;
  session.Form().Show();
  WindowShape shape = ShapeOf(session.Form().Handle());
  session.Form().Hide();
  return shape;
}

// Our settings window loaded with `rows` rows and not shown yet, as after the start.
struct OursSession {
  explicit OursSession(int rows) {
    WriteListFile(ListFileOfRows(rows));
    Session = std::make_unique<MainFormSession>();
    Require(Form().PictureCount() == rows, "the list did not load");
  }
  ~OursSession() {
    if (Form().Visible()) Form().Hide();
  }
  TFormMain& Form() const { return Session->Form(); }
  TListView& List() const { return *Form().ListViewPictures; }
  double Show() const {
    const Clock::time_point start = Clock::now();
    Form().Show();
    UpdateWindow(Form().Handle());
    UpdateWindow(List().Handle());
    return SecondsSince(start);
  }
  std::unique_ptr<MainFormSession> Session;
};

Pair FirstShow(int pairs, int rows, const WindowShape& size) {
  return Paired(
      pairs,
      [&] {
        OursSession ours(rows);
        const double seconds = ours.Show();
        Require(ListView_GetItemCount(ours.List().Handle()) == rows, "the control lacks rows");
        return seconds;
      },
      [&] {
        PlainList plain(size, rows);
        const Clock::time_point start = Clock::now();
        plain.Show();
        const double seconds = SecondsSince(start);
        Require(ListView_GetItemCount(plain.List()) == rows, "the baseline lacks rows");
        return seconds;
      });
}

struct SelectionFigures {
  Pair Select, Deselect;
  std::vector<double> OursAfter, BaselineAfter;
};

SelectionFigures SelectAll(int pairs, int rows, const WindowShape& size) {
  SelectionFigures figures;
  OursSession ours(rows);
  ours.Show();
  PlainList plain(size, rows);
  plain.Show();
  Settle();
  for (int run = 0; run < pairs; ++run) {
    for (bool selected : {true, false}) {
      Pair& pair = selected ? figures.Select : figures.Deselect;
      InAlternatingOrder(
          run,
          [&] {
            const Clock::time_point start = Clock::now();
            if (selected)
              ours.Form().MenuSelectAllClick(nullptr);
            else
              ours.Form().MenuDeselectAllClick(nullptr);
            UpdateWindow(ours.List().Handle());
            pair.Ours.push_back(SecondsSince(start));
            Require(ours.List().SelCount() == (selected ? rows : 0), "select all did not take");
            figures.OursAfter.push_back(CpuInTheSecondAfter());
          },
          [&] {
            const Clock::time_point start = Clock::now();
            plain.SetAllSelected(selected);
            UpdateWindow(plain.List());
            pair.Baseline.push_back(SecondsSince(start));
            Require(plain.SelectedCount() == (selected ? rows : 0), "the baseline's select all did not take");
            figures.BaselineAfter.push_back(CpuInTheSecondAfter());
          });
    }
  }
  return figures;
}

Pair DeleteSelected(int pairs, int rows, int deleted, const WindowShape& size) {
  const int from = (rows - deleted) / 2;
  return Paired(
      pairs,
      [&] {
        OursSession ours(rows);
        ours.Show();
        return TimedDelete(ours.Form(), from, deleted);
      },
      [&] {
        PlainList plain(size, rows);
        plain.Show();
        return TimedDelete(plain, from, deleted);
      });
}

// Row 0 alone chosen with Home, then Shift+End timed until every row is selected and the list
// has painted.
double ShiftEnd(HWND window, HWND list, int rows, const std::function<int()>& selectedCount) {
  Focus(window, list);
  ChooseFirstRow(
      selectedCount, [&] { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }, std::chrono::minutes(5));
  UpdateWindow(list);
  return TimedShiftEnd(list, rows, selectedCount);
}

Pair ShiftEndBench(int pairs, int rows, const WindowShape& size) {
  OursSession ours(rows);
  ours.Show();
  PlainList plain(size, rows);
  plain.Show();
  return Paired(
      pairs,
      [&] {
        ours.Form().Show();
        const double seconds =
            ShiftEnd(ours.Form().Handle(), ours.List().Handle(), rows, [&] { return ours.List().SelCount(); });
        ours.Form().Hide();
        return seconds;
      },
      [&] {
        const double seconds = ShiftEnd(plain.Window(), plain.List(), rows, [&] { return plain.SelectedCount(); });
        ShowWindow(plain.Window(), SW_HIDE);
        return seconds;
      });
}

// --- the whole program -------------------------------------------------------------------------

struct ProcessTiming {
  double Start = 0, Close = 0;
};

ProcessTiming RunProgram(const std::string& exe, const char* windowClass, const std::string& list) {
  DeleteSolvantaKey();
  const std::string listFile = ListFile();
  WriteFileBytes(listFile, list);
  // From the launch: one program makes its window before it reads the list, the other after.
  const Clock::time_point launched = Clock::now();
  KorvexProcess program(exe);
  HWND main = nullptr;
  while (!(main = program.FindWindowOfClass(windowClass))) {
    Require(program.Running(), "the program ended before its window came");
    WaitForSingleObject(program.Process(), 1);
  }
  ProcessTiming timing;
  Require(WaitForInputIdle(program.Process(), 600000) == 0, "the start did not end");
  timing.Start = SecondsSince(launched);
  const Clock::time_point closeSent = Clock::now();
  PostMessageA(main, WM_CLOSE, 0, 0);
  Require(program.WaitForExit(std::chrono::minutes(10)), "the close did not end");
  timing.Close = SecondsSince(closeSent);
  Require(ReadFileBytes(listFile) == list, "the list came back changed");
  return timing;
}

void StartAndClose(int pairs, int rows) {
  const std::string exe = KorvexProcess::Install(kProgramDir);
  const std::string baseline = std::string(kProgramDir) + "list_baseline.exe";
  Require(CopyFileA(WindowsPathOf(EnvironmentValue("KORVEX_LIST_BASELINE")).c_str(), baseline.c_str(), FALSE) != FALSE,
          "cannot copy the baseline program");
  const std::string list = ListFileOfRows(rows);
  Pair start, close;
  for (int run = 0; run < pairs; ++run) {
    InAlternatingOrder(
        run,
        [&] {
          const ProcessTiming timing = RunProgram(exe, "TFormMain", list);
          start.Ours.push_back(timing.Start);
          close.Ours.push_back(timing.Close);
        },
        [&] {
          const ProcessTiming timing = RunProgram(baseline, "ListBaseline", list);
          start.Baseline.push_back(timing.Start);
          close.Baseline.push_back(timing.Close);
        });
  }
  start.Print("start at " + std::to_string(rows) + " rows");
  close.Print("close at " + std::to_string(rows) + " rows");
}

std::string Rows(int rows) { return std::to_string(rows) + " rows"; }

}  // namespace

int main(int argc, char** argv) {
  try {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string part = argc > 2 ? argv[2] : "";
    std::printf("timer step %.3f us\n", TimerStep() * 1e6);
    // The whole program first: a main window of this process would make it a second instance.
    if (part.empty() || part == "program") StartAndClose(pairs, 100000);
    if (part == "program") return 0;
    Application.Initialize();
    Application.SetTitle("Solvanta' Tapestrel");
    DeleteSolvantaKey();
    const WindowShape size = ShapeOfOurs();
    std::printf("the baseline's window: %zu child windows, as the settings window's\n", size.Children.size());
    for (int rows : {1000, 10000, 30000, 100000}) FirstShow(pairs, rows, size).Print("first show at " + Rows(rows));
    for (int rows : {10000, 100000}) {
      const SelectionFigures figures = SelectAll(pairs, rows, size);
      figures.Select.Print("select all at " + Rows(rows));
      figures.Deselect.Print("deselect all at " + Rows(rows));
      std::printf(
          "CPU in the second after select or deselect all at %d rows: ours %.0f ms, baseline %.0f ms "
          "(medians, steps of the CPU clock included)\n",
          rows, Median(figures.OursAfter) * 1000, Median(figures.BaselineAfter) * 1000);
    }
    DeleteSelected(pairs, 100000, 10000, size).Print("delete 10000 selected of 100000 rows");
    ShiftEndBench(pairs, 100000, size).Print("shift+end from the first of 100000 rows");
    RemoveListFile();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "list_view_bench: %s\n", e.what());
    return 1;
  }
}
