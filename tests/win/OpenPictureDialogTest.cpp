// The picture open dialog as the user works it: the system's open dialog with the picture
// formats in its filter (all of them first), several files at once, resizable, no read-only
// box, and a pane that previews the highlighted picture with its size. The chosen files come
// back as full paths, all of them, only when the user confirms.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/BitmapFileHeaders.h"
#include "support/DeferredCall.h"
#include "support/DialogWatcher.h"
#include "support/ScreenCapture.h"
#include "support/WineTestSupport.h"
#include "support/pictures/TestPictures.h"
#include "win/dialogs/OpenPictureDialog.h"
#include "win/system/Handles.h"
#include "win/window/Application.h"

namespace {

// The open dialog of this thread, once it is up with its folder view.
HWND OpenDialog() {
  HWND active = GetActiveWindow();
  if (!active || ClassOf(active) != "#32770" || !IsWindowVisible(active)) return nullptr;
  return FindWindowExA(active, nullptr, "SHELLDLL_DefView", nullptr) ? active : nullptr;
}

HWND FolderList(HWND dialog) {
  return FindWindowExA(FindWindowExA(dialog, nullptr, "SHELLDLL_DefView", nullptr), nullptr, "SysListView32", nullptr);
}

HWND Descendant(HWND root, int id) {
  struct Search {
    int Id;
    HWND Found = nullptr;
    static BOOL CALLBACK Visit(HWND window, LPARAM param) {
      auto* search = reinterpret_cast<Search*>(param);
      if (GetDlgCtrlID(window) != search->Id) return TRUE;
      search->Found = window;
      return FALSE;
    }
  } search{id};
  EnumChildWindows(root, Search::Visit, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

int ItemOf(HWND list, const std::string& name) {
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[MAX_PATH] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
    // The view may hide known extensions.
    const std::string shown = text;
    if (shown == name || shown == name.substr(0, name.rfind('.'))) return i;
  }
  return -1;
}

void SetItemState(HWND list, int index, UINT state, UINT mask) {
  LVITEMA item{};
  item.stateMask = mask;
  item.state = state;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// Selects the named files in the folder view as the user's clicks do, the last one focused.
bool SelectFiles(HWND dialog, const std::vector<std::string>& names) {
  HWND list = FolderList(dialog);
  SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (const std::string& name : names) {
    const int index = ItemOf(list, name);
    if (index < 0) return false;
    const bool last = &name == &names.back();
    SetItemState(list, index, LVIS_SELECTED | (last ? LVIS_FOCUSED : 0u), LVIS_SELECTED | (last ? LVIS_FOCUSED : 0u));
  }
  return true;
}

void Press(HWND dialog, int button) { PostMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0); }

// Runs `steps` inside the dialog's own loop; the dialog is cancelled if they do not finish
// within `timeout`.
bool ExecuteWith(TOpenDialog& dialog, std::vector<std::function<bool()>> steps,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  steps.insert(steps.begin(), [] { return OpenDialog() != nullptr; });
  RunSteps(
      std::move(steps),
      [] {
        ADD_FAILURE() << "the steps inside the open dialog did not finish in time";
        if (HWND open = OpenDialog()) PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
      },
      timeout);
  const bool confirmed = dialog.Execute();
  CancelDeferredCalls();
  return confirmed;
}

// A 24-bit Windows bitmap of the given size: a sky-to-sea gradient with a sun.
std::string BitmapFile(int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  std::string bytes = Bitmap24FileHeaders(static_cast<uint32_t>(width), static_cast<uint32_t>(height)) +
                      std::string(static_cast<size_t>(stride) * height, '\0');
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int top = height - 1 - y;  // rows are stored bottom-up
      const bool sea = top > height * 2 / 3;
      const int dx = x - width * 3 / 4, dy = top - height / 3;
      const bool sun = dx * dx + dy * dy < (height / 6) * (height / 6);
      const size_t at = 54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
      const int blue = sea ? 160 : 255 - top * 100 / height;
      bytes[at] = static_cast<char>(sun ? 40 : blue);
      bytes[at + 1] = static_cast<char>(sun ? 220 : sea ? 90 : 160);
      bytes[at + 2] = static_cast<char>(sun ? 255 : sea ? 20 : 90);
    }
  return bytes;
}

class OpenPictureDialogTest : public testing::Test {
protected:
  void SetUp() override {
    FDialog = &TComponent::Create<TOpenPictureDialog>(FOwner);
    // As the settings window describes it.
    FDialog->Options = ofHideReadOnly | ofAllowMultiSelect | ofEnableSizing;
  }
  // The dialog may change the current directory.
  void TearDown() override { SetCurrentDirectoryA(TestProgramDirectory().c_str()); }

  // A folder of pictures for the dialog to open in. The program sets no initial folder (the
  // system then picks the one last used); the tests set it, to start where they need.
  std::string PictureFolder(const std::string& name, const std::vector<std::string>& files) {
    const std::string folder = MakeTemporaryDirectory(name);
    for (const std::string& file : files) WriteFileBytes(folder + file, BitmapFile(64, 32));
    FDialog->InitialDir = folder;
    return folder;
  }

  TComponent FOwner{nullptr};
  TOpenPictureDialog* FDialog = nullptr;
};

}  // namespace

TEST_F(OpenPictureDialogTest, OffersThePictureFormatsAllFirstAndPreselected) {
  EXPECT_EQ(FDialog->Filter,
            "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
            "|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp"
            "|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
  EXPECT_TRUE(FDialog->Title.empty());
  EXPECT_TRUE(FDialog->InitialDir.empty());
  EXPECT_TRUE(FDialog->DefaultExt.empty());
  PictureFolder("formats", {"a.bmp"});
  std::vector<std::string> entries;
  int selected = -1;
  ExecuteWith(*FDialog, {[&] {
    HWND types = GetDlgItem(OpenDialog(), cmb1);
    const int count = static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    selected = static_cast<int>(SendMessageA(types, CB_GETCURSEL, 0, 0));
    Press(OpenDialog(), IDCANCEL);
    return true;
  }});
  const std::vector<std::string> expected = {"All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)",
                                             "JPEG Image File (*.jpg)",
                                             "JPEG Image File (*.jpeg)",
                                             "Bitmaps (*.bmp)",
                                             "Icons (*.ico)",
                                             "Enhanced Metafiles (*.emf)",
                                             "Metafiles (*.wmf)"};
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(selected, 0);
}

TEST_F(OpenPictureDialogTest, IsResizableMultiSelectWithoutReadOnlyBoxAndFitsOnTheScreen) {
  PictureFolder("look", {"a.bmp"});
  LONG style = 0;
  LONG listStyle = 0;
  bool readOnlyShown = true;
  RECT placed{};
  ExecuteWith(*FDialog, {[&] {
    HWND dialog = OpenDialog();
    style = GetWindowLongA(dialog, GWL_STYLE);
    listStyle = GetWindowLongA(FolderList(dialog), GWL_STYLE);
    HWND readOnly = GetDlgItem(dialog, chx1);
    readOnlyShown = readOnly && IsWindowVisible(readOnly);
    GetWindowRect(dialog, &placed);
    Press(dialog, IDCANCEL);
    return true;
  }});
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_FALSE(listStyle & LVS_SINGLESEL);
  EXPECT_FALSE(readOnlyShown);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_GE(placed.left, work.left);
  EXPECT_GE(placed.top, work.top);
  EXPECT_LE(placed.right, work.right);
  EXPECT_LE(placed.bottom, work.bottom);
}

TEST_F(OpenPictureDialogTest, ReturnsTheChosenFilesAsFullPathsOnlyWhenConfirmed) {
  const std::string folder = PictureFolder("choice", {"one.bmp", "two.bmp", "three.bmp"});
  struct Case {
    const char* Choice;
    std::vector<std::string> Names;
    int Button;
    bool Confirmed;
    std::vector<std::string> Files;
  };
  const std::vector<Case> cases = {
      {"one file", {"two.bmp"}, IDOK, true, {folder + "two.bmp"}},
      {"three files",
       {"one.bmp", "two.bmp", "three.bmp"},
       IDOK,
       true,
       {folder + "one.bmp", folder + "three.bmp", folder + "two.bmp"}},
      {"cancelled after a choice", {"one.bmp"}, IDCANCEL, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Choice);
    const bool confirmed = ExecuteWith(*FDialog, {[&] { return SelectFiles(OpenDialog(), c.Names); },
                                                  [&] {
                                                    Press(OpenDialog(), c.Button);
                                                    return true;
                                                  }});
    EXPECT_EQ(confirmed, c.Confirmed);
    // Several files come in the dialog's order; each is there once, with its full path.
    std::vector<std::string> files = FDialog->Files().Items();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.Files);
    if (c.Confirmed) {
      EXPECT_EQ(FDialog->FileName, FDialog->Files()[0]);
    }
  }
}

TEST_F(OpenPictureDialogTest, AChoiceLargerThanTheFirstBufferComesBackWhole) {
  // 340 names of 210 characters: about 72 000 characters, more than the dialog starts with.
  std::vector<std::string> names;
  for (int i = 0; i < 340; ++i) {
    char prefix[16];
    snprintf(prefix, sizeof(prefix), "%03d-", i);
    names.push_back(prefix + std::string(210 - 8, 'p') + ".bmp");
  }
  const std::string folder = MakeTemporaryDirectory("many");
  for (const std::string& name : names) WriteFileBytes(folder + name, BitmapFile(2, 2));
  FDialog->InitialDir = folder;
  const size_t startSize = 64 * 1024;
  size_t total = folder.size();
  for (const std::string& name : names) total += name.size() + 1;
  ASSERT_GT(total, startSize) << "the choice must not fit the first buffer";
  const bool confirmed = ExecuteWith(*FDialog,
                                     {[&] {
                                        HWND list = FolderList(OpenDialog());
                                        if (SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) < 340) return false;
                                        SetItemState(list, -1, LVIS_SELECTED, LVIS_SELECTED);
                                        return true;
                                      },
                                      [&] {
                                        Press(OpenDialog(), IDOK);
                                        return true;
                                      }},
                                     // Listing 340 long names takes the dialog several seconds,
                                     // several times that on a loaded machine.
                                     std::chrono::seconds(120));
  EXPECT_TRUE(confirmed);
  std::vector<std::string> files = FDialog->Files().Items();
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(files[i], folder + names[i]);
  EXPECT_GT(FDialog->BufferSize(), startSize);
}

TEST_F(OpenPictureDialogTest, PreviewShowsTheHighlightedPictureWithItsSize) {
  const std::string folder = MakeTemporaryDirectory("preview");
  WriteFileBytes(folder + "sunset.bmp", BitmapFile(160, 100));
  WriteFileBytes(folder + "small.bmp", BitmapFile(64, 32));
  WriteFileBytes(folder + "broken.bmp", "BM not a picture");
  // Pictures of the other kinds, read as the program reads them: a JPEG picture, and an icon,
  // which tells the system's large-icon size.
  CopyFileA(TestPicture("photo.jpg").c_str(), (folder + "photo.jpg").c_str(), FALSE);
  CopyFileA(TestPicture("big48.ico").c_str(), (folder + "big48.ico").c_str(), FALSE);
  // Metafiles whose records would hang the system's player or crash it or keep it busy for
  // minutes, a small file that declares a huge picture, of which only what the pane needs is
  // decoded, and JPEG pictures of more scans than any picture has, which would keep libjpeg
  // busy for most of a minute.
  std::vector<std::string> hostile = kHostileMetafiles;
  hostile.insert(hostile.end(), kCostlyMetafiles.begin(), kCostlyMetafiles.end());
  hostile.insert(hostile.end(), {"huge-progressive.jpg", "many-scans.jpg", "flood-scans.jpg"});
  for (const std::string& name : hostile) CopyFileA(TestPicture(name).c_str(), (folder + name).c_str(), FALSE);
  const std::string iconSize =
      std::to_string(GetSystemMetrics(SM_CXICON)) + "*" + std::to_string(GetSystemMetrics(SM_CYICON));
  FDialog->InitialDir = folder;
  DialogWatcher errorBox("Solvanta' Tapestrel");
  struct Case {
    const char* Name;
    std::string Size;
  };
  std::vector<Case> cases = {
      {"small.bmp", "64*32"}, {"broken.bmp", ""}, {"photo.jpg", "64*48"}, {"big48.ico", iconSize}};
  for (const auto* metafiles : {&kHostileMetafiles, &kCostlyMetafiles})
    for (const std::string& name : *metafiles) cases.push_back({name.c_str(), ""});
  cases.insert(cases.end(), {{"huge-progressive.jpg", "12000*12000"},
                             {"many-scans.jpg", ""},
                             {"flood-scans.jpg", ""},
                             {"sunset.bmp", "160*100"}});
  std::vector<std::function<bool()>> steps;
  for (const Case& c : cases) {
    steps.push_back([&] { return SelectFiles(OpenDialog(), {c.Name}); });
    steps.push_back([&] { return FDialog->PreviewFile() == folder + c.Name; });
    steps.push_back([&] {
      SCOPED_TRACE(c.Name);
      HWND sizeText = Descendant(OpenDialog(), TOpenPictureDialog::kPreviewSizeId);
      EXPECT_EQ(TextOf(sizeText), c.Size);
      EXPECT_EQ(FDialog->PreviewSizeText(), c.Size);
      return true;
    });
  }
  steps.push_back([&] {
    // The picture is painted in the pane: its sun shows there.
    HWND pane = Descendant(OpenDialog(), TOpenPictureDialog::kPreviewPictureId);
    UpdateWindow(pane);
    RECT r;
    GetWindowRect(pane, &r);
    UniqueWindowDc screen(nullptr);
    int sunPixels = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) sunPixels += GetPixel(screen.Get(), x, y) == RGB(255, 220, 40);
    EXPECT_GT(sunPixels, 50);
    RECT area;
    GetWindowRect(OpenDialog(), &area);
    InflateRect(&area, 8, 8);
    SaveScreenPng(ArtefactsDirectory() + "open-picture-dialog.png", &area);
    Press(OpenDialog(), IDCANCEL);
    return true;
  });
  EXPECT_FALSE(ExecuteWith(*FDialog, std::move(steps)));
  EXPECT_EQ(errorBox.Count(), 0u) << "a picture that cannot be read is not complained about";
}
