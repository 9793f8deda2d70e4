// Benchmark of what users do with the picture list in the settings window, each against a
// plain list view doing the same work in the best known way, in the same run, in pairs whose
// order alternates; the figures are medians and every ratio is ours over the baseline's:
//  - delete 1,000 and 5,000 selected rows of 10,000 (a block in the middle, as Shift+click
//    selects it), until the list has painted again;
//  - a selection burst: row 0 (a 6000 x 4000 JPEG) chosen with Home, then Shift+End over
//    1,000 rows with the preview on, until the program has handled everything it was sent;
//  - add 1,000 files through the open dialog, typed into its name box as a user picks them.
// The baseline is a window with a SysListView32 of the same size and columns, the same libjpeg
// for the preview (scaled decoding, once per burst), and the system's open dialog.
//
// Usage: list_commands_bench [RUNS]   (default 9)

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include <jpeglib.h>

#include "BenchPictures.h"
#include "BenchSupport.h"
#include "ListViewBenchSupport.h"
#include "support/DeferredCall.h"
#include "support/MainFormSession.h"
#include "support/OpenDialogInput.h"
#include "support/ProgramPlaces.h"
#include "support/UserInput.h"
#include "support/WineTestSupport.h"
#include "ui/main/FormMain.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/ListView.h"
#include "win/window/Application.h"

namespace {

// --- pictures and list files -----------------------------------------------------------------

// A plainer picture than the photograph-like one: gradients, a texture, a little noise in red.
void WritePlainJpeg(const std::string& path, int width, int height) {
  // The fixed seed gives the same picture, and so the same decoding work, each time the benchmark
  // runs.
  uint32_t noise = 12345;
  WriteJpeg(path, width, height, 90, [&](int x, int y, uint8_t* rgb) {
    noise = noise * 1664525u + 1013904223u;
    // The sum needs no clamping: the gradient reaches 199 at most (5999 * 200 / 6000) and the top
    // four bits of the noise add 0 to 15, so red stays at or below 214.
    rgb[0] = static_cast<uint8_t>(x * 200 / width + (noise >> 28));
    rgb[1] = static_cast<uint8_t>(y * 220 / height);
    rgb[2] = static_cast<uint8_t>(((x / 7) ^ (y / 5)) & 255);
  });
}

// Each row gets mode 0, which the baseline shows as "centre" in AddRow.
std::string ListFileOf(const std::vector<std::string>& paths) {
  std::string text = "[Files]\r\n";
  for (const std::string& path : paths) text += path + "=0\r\n";
  return text;
}

// Only makes the strings, 100 rows to a folder: row 250 is "C:\Pictures\Folder 2\picture 250.jpg".
// No file is written for them.
std::vector<std::string> ManyRows(int count) {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i)
    paths.push_back("C:\\Pictures\\Folder " + std::to_string(i / 100) + "\\picture " + std::to_string(i) + ".jpg");
  return paths;
}

// --- the baseline: a plain list view with a preview, filled and changed with its drawing held

const UINT kRefreshDue = WM_APP + 1;

class BaselineList : public PlainListView {
public:
  BaselineList(int width, int height) : PlainListView(width + 200, height + 60) {
    MakeList(Window(), RECT{8, 8, 8 + width, 8 + height});
    FLabel = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, width + 16, 120, 150, 16, Window(), nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  void Fill(const std::vector<std::string>& paths) {
    std::vector<PlainRow> rows;
    rows.reserve(paths.size());
    for (const std::string& path : paths) rows.push_back(PlainRowOf(path));
    SetRows(std::move(rows));
    InsertRows();
  }

  // The open dialog, then the chosen files that are not yet listed, added with drawing held.
  void AddFromDialog() {
    std::vector<wchar_t> buffer(1 << 20);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Window();
    dialog.lpstrFilter = L"Pictures\0*.bmp;*.jpg;*.jpeg;*.ico;*.wmf;*.emf\0";
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&dialog)) return;
    std::vector<std::string> chosen;
    const std::string first = Ansi(buffer.data());
    const wchar_t* name = buffer.data() + std::wcslen(buffer.data()) + 1;
    if (!*name) chosen.push_back(first);
    for (; *name; name += std::wcslen(name) + 1) chosen.push_back(first + "\\" + Ansi(name));
    std::unordered_set<std::string> listed;
    for (const PlainRow& row : Rows()) listed.insert(Upper(row.Path));
    Held([&] {
      for (const std::string& path : chosen) {
        const std::string key = Upper(path);
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (listed.count(key) || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
          continue;
        AddRow(PlainRowOf(path));
        listed.insert(key);
      }
    });
  }

  int Loads() const { return FLoads; }

protected:
  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (header->code == LVN_ITEMCHANGED && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) &&
          !FRefreshPosted)
        FRefreshPosted = PostMessageA(Window(), kRefreshDue, 0, 0) != FALSE;
    }
    if (msg == kRefreshDue) {
      FRefreshPosted = false;
      Refresh();
      return 0;
    }
    return PlainListView::Message(msg, wParam, lParam);
  }

private:
  // A name the dialog gives, in the system's code page.
  static std::string Ansi(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();  // the terminating zero
    return bytes;
  }

  static std::string Upper(std::string text) {
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
  }

  // The preview of the first selected row: decoded at the smallest scale that still covers the
  // box, and only when it is another picture than the one shown.
  void Refresh() {
    const int first = ListView_GetNextItem(List(), -1, LVNI_SELECTED);
    if (first < 0) {
      SetWindowTextA(FLabel, "");
      return;
    }
    const std::string& path = Rows()[static_cast<size_t>(first)].Path;
    if (path == FShownPath) return;
    FShownPath = path;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
      SetWindowTextA(FLabel, "");
      return;
    }
    ++FLoads;
    JpegDecoder decoder(file);
    jpeg_decompress_struct& info = decoder.Info;
    const unsigned width = info.image_width, height = info.image_height;
    info.scale_num = 1;
    info.scale_denom = 8;
    while (info.scale_denom > 1 && (width / info.scale_denom < 150 || height / info.scale_denom < 105))
      info.scale_denom /= 2;
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const int outWidth = static_cast<int>(info.output_width), outHeight = static_cast<int>(info.output_height);
    FPreview.reset();
    FPreview.emplace(outWidth, outHeight, 24);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = FPreview->Bits + FPreview->RowSize * info.output_scanline;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    SetWindowTextA(FLabel, (std::to_string(width) + "*" + std::to_string(height)).c_str());
  }

  HWND FLabel = nullptr;
  std::optional<Dib> FPreview;
  std::string FShownPath;
  // True while a kRefreshDue is waiting in the queue.
  bool FRefreshPosted = false;
  int FLoads = 0;
};

// --- driving both as a user does -------------------------------------------------------------

// Times `openDialog` (which shows the open dialog and adds what it gives) with the dialog
// answered: the folder typed and opened, then the names typed and confirmed.
double TimedAdd(const std::string& folder, const std::vector<std::string>& names,
                const std::function<void()>& openDialog) {
  std::string typed;
  // Gives the form the dialog's name box takes for several files, each name in quotes with a space
  // between: "p0000.bmp" "p0001.bmp".
  for (const std::string& name : names) typed += (typed.empty() ? "\"" : " \"") + name + "\"";
  bool answered = false;
  // The steps have to be set up before `openDialog` is called, because that call returns only when
  // the dialog has closed. Each condition is followed by the action that depends on it.
  RunSteps(
      {[] { return ThreadOpenDialog() != nullptr; },
       [&] {
         TypeInOpenDialog(ThreadOpenDialog(), folder);
         PressInOpenDialog(ThreadOpenDialog(), IDOK);
         return true;
       },
       [&] { return lstrcmpiA(OpenDialogFolder(ThreadOpenDialog()).c_str(), folder.c_str()) == 0; },
       [&] {
         // The names carry no folder, so they are typed only after the dialog shows the right one;
         // before that they would be looked for in the wrong place.
         TypeInOpenDialog(ThreadOpenDialog(), typed);
         PressInOpenDialog(ThreadOpenDialog(), IDOK);
         answered = true;
         return true;
       }},
      [] {
        // Closes a dialog that is still up, which lets `openDialog` return and the check of
        // `answered` report the failure.
        if (HWND dialog = ThreadOpenDialog()) PressInOpenDialog(dialog, IDCANCEL);
      },
      std::chrono::minutes(5));
  // The time covers the whole life of the dialog, typing included, and the adding after it. Both
  // sides are answered by the same steps.
  const Clock::time_point start = Clock::now();
  openDialog();
  const double seconds = SecondsSince(start);
  Require(answered, "the open dialog was not answered");
  return seconds;
}

// --- the measurements --------------------------------------------------------------------------

SIZE ListSizeOfOurs() {
  // An empty list is enough here, since only the control's size is wanted.
  WriteListFile("[Files]\r\n");
  MainFormSession session;
  RECT r{};
  // The outer size, borders included, which is also what the baseline passes to CreateWindowExA,
  // so both lists cover the same area.
  GetWindowRect(session.Form().ListViewPictures->Handle(), &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void PreviewOn(TFormMain& form) {
  // The state is set first, so that the click handler finds the box already checked.
  form.CheckBoxPreview->SetChecked(true);
  form.CheckBoxPreviewClick(form.CheckBoxPreview);
}

Pair DeleteBench(int runs, int total, int deleted, SIZE size) {
  const std::vector<std::string> paths = ManyRows(total);
  const int from = (total - deleted) / 2;
  return Paired(
      runs,
      [&] {
        WriteListFile(ListFileOf(paths));
        MainFormSession session;
        TFormMain& form = session.Form();
        Require(form.PictureCount() == total, "the list did not load");
        form.Show();
        const double seconds = TimedDelete(form, from, deleted);
        form.Hide();
        return seconds;
      },
      [&] {
        BaselineList baseline(size.cx, size.cy);
        baseline.Fill(paths);
        ShowWindow(baseline.Window(), SW_SHOW);
        return TimedDelete(baseline, from, deleted);
      });
}

Pair BurstBench(int runs, int rows, SIZE size) {
  const std::string folder = MakeTemporaryDirectory("burst");
  const std::string photo = folder + "photo.jpg";
  WritePlainJpeg(photo, 6000, 4000);
  const std::string small = folder + "small.jpg";
  WritePlainJpeg(small, 64, 48);
  std::vector<std::string> paths = {photo};
  for (int i = 1; i < rows; ++i) paths.push_back(small);
  // Rows of one path: the list file keeps one of them, so each row has a name of its own.
  for (int i = 1; i < rows; ++i) {
    paths[static_cast<size_t>(i)] = folder + "small " + std::to_string(i) + ".jpg";
    CopyFileA(small.c_str(), paths[static_cast<size_t>(i)].c_str(), FALSE);
  }
  WriteListFile(ListFileOf(paths));
  MainFormSession session;
  TFormMain& form = session.Form();
  Require(form.PictureCount() == rows, "the list did not load");
  PreviewOn(form);
  TListView& list = *form.ListViewPictures;
  BaselineList baseline(size.cx, size.cy);
  baseline.Fill(paths);
  const auto oursCount = [&] { return list.SelCount(); };
  const auto oursFirst = [&] { return list.Selected() ? list.Selected()->Index() : -1; };
  const auto baseCount = [&] { return baseline.SelectedCount(); };
  const auto baseFirst = [&] { return ListView_GetNextItem(baseline.List(), -1, LVNI_SELECTED); };
  return Paired(
      runs,
      [&] {
        form.Show();
        Focus(form.Handle(), list.Handle());
        ChooseFirstRow(oursCount, oursFirst);
        const double seconds = TimedShiftEnd(list.Handle(), rows, oursCount);
        form.Hide();
        return seconds;
      },
      [&] {
        Focus(baseline.Window(), baseline.List());
        ChooseFirstRow(baseCount, baseFirst);
        const double seconds = TimedShiftEnd(baseline.List(), rows, baseCount);
        ShowWindow(baseline.Window(), SW_HIDE);
        return seconds;
      });
}

Pair AddBench(int runs, int files, SIZE size) {
  const std::string folder = MakeTemporaryDirectory("add");
  std::vector<std::string> names;
  for (int i = 0; i < files; ++i) {
    char name[32];
    // Four digits keep the names equally long, p0000.bmp to p0999.bmp for 1,000 files.
    std::snprintf(name, sizeof(name), "p%04d.bmp", i);
    names.push_back(name);
    // The files must exist, because the baseline's dialog accepts only existing files and
    // AddFromDialog looks at their attributes. Their content is plain text and no picture, which
    // is enough for adding them to a list.
    WriteFileBytes(folder + name, "picture");
  }
  return Paired(
      runs,
      [&] {
        // Every run starts with an empty list; files left from the run before would already be
        // listed, and the count below would no longer show that this run added them.
        WriteListFile("[Files]\r\n");
        MainFormSession session;
        TFormMain& form = session.Form();
        form.Show();
        Settle();
        const double seconds = TimedAdd(folder, names, [&] { form.ButtonLoadPictureClick(nullptr); });
        Require(form.PictureCount() == files, "the files were not added");
        CancelDeferredCalls();
        return seconds;
      },
      [&] {
        // Starts with no paths, so that none of the chosen files is skipped as already listed.
        BaselineList baseline(size.cx, size.cy);
        ShowWindow(baseline.Window(), SW_SHOW);
        Settle();
        const double seconds = TimedAdd(folder, names, [&] { baseline.AddFromDialog(); });
        Require(ListView_GetItemCount(baseline.List()) == files, "the baseline did not add the files");
        CancelDeferredCalls();
        return seconds;
      });
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Application.Initialize();
    Application.SetTitle("Solvanta' Tapestrel");
    const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    DeleteSolvantaKey();
    const SIZE size = ListSizeOfOurs();
    DeleteBench(runs, 10000, 1000, size).Print("delete 1000 of 10000");
    DeleteBench(runs, 10000, 5000, size).Print("delete 5000 of 10000");
    BurstBench(runs, 1000, size).Print("selection burst 1000 rows");
    AddBench(runs, 1000, size).Print("add 1000 files");
    RemoveListFile();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "list_commands_bench: %s\n", e.what());
    return 1;
  }
}
