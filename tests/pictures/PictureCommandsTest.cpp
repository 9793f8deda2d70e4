// The commands that edit the picture list, run in a real main window: delete, clear, select,
// the mode commands and the mode column.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pictures/PictureListSupport.h"
#include "support/DialogWatcher.h"
#include "support/FormMainProbe.h"
#include "support/ScreenCapture.h"
#include "support/WineTestSupport.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Image.h"
#include "win/controls/Label.h"
#include "win/controls/ListView.h"
#include "win/controls/SpeedButton.h"
#include "win/window/Application.h"

namespace {

// Rows A..E, with the modes centred, tiled, stretched, centred, tiled.
const char kFiveRows[] =
    "[Files]\r\n"
    "C:\\Pictures\\A.jpg=0\r\n"
    "C:\\Pictures\\B.jpg=1\r\n"
    "C:\\Pictures\\C.jpg=2\r\n"
    "C:\\Pictures\\D.jpg=0\r\n"
    "C:\\Pictures\\E.jpg=1\r\n";

std::vector<std::string> Captions(TFormMain& form) {
  std::vector<std::string> captions;
  for (const PictureRow& row : RowsOf(form)) captions.push_back(row.Caption);
  return captions;
}

std::vector<std::string> ModeTexts(TFormMain& form) {
  std::vector<std::string> texts;
  for (const PictureRow& row : RowsOf(form)) texts.push_back(row.ModeText);
  return texts;
}

// Adds to the selection: rows already selected stay so. Rows are set one after another through the
// list items, so the list's selection handler runs as it would for a user.
void Select(TFormMain& form, const std::vector<int>& rows) {
  for (int row : rows) form.ListViewPictures->Items()[row].SetSelected(true);
}

// Counts the paints of one window while it lives, through a hook on this thread's sent messages.
class PaintCounter {
public:
  // The hook procedure gets no pointer to this object, so the window and the count are static and
  // each new counter starts them afresh. Two counters must therefore not live at once; the tests
  // that loop build one per pass.
  explicit PaintCounter(HWND window) {
    Window = window;
    Paints = 0;
    // This hook sees messages sent to a window procedure, as UpdateWindow sends WM_PAINT. A window
    // that is merely invalidated adds nothing to the count until its paint is sent.
    FHook = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
  }
  ~PaintCounter() { UnhookWindowsHookEx(FHook); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;
  int Count() const { return Paints; }

private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The message structure may be read only when the code is HC_ACTION, so that test comes first.
    // The call is passed on in either case, to keep other hooks working.
    if (code == HC_ACTION && message->hwnd == Window && message->message == WM_PAINT) ++Paints;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline HWND Window = nullptr;
  static inline int Paints = 0;
  HHOOK FHook;
};

class PictureCommands : public testing::Test {
protected:
  // The list file has to exist before the session is made, because the form fills its rows from it
  // while starting.
  void SetUp() override {
    WriteListFile(kFiveRows);
    FSession = std::make_unique<MainFormSession>();
  }
  void TearDown() override {
    if (Form().Visible()) Form().Hide();
    FSession.reset();
    RemoveListFile();
  }

  TFormMain& Form() { return FSession->Form(); }
  // A reference into the form, so a test can both place the current row and read where a command
  // left it.
  int& CurrentIndex() { return FormMainProbe::CurrentIndex(Form()); }
  TListView& List() { return *Form().ListViewPictures; }

  // The preview turned on by its check box, showing the picture and its size.
  void ShowThePreview() {
    // ASSERT leaves just this helper when it fails, not the calling test, which then goes on with
    // the failure recorded.
    Form().CheckBoxPreview->SetChecked(true);
    Form().ShowPreview();
    ASSERT_TRUE(Form().Image1->Visible());
    ASSERT_TRUE(Form().LabelSize->Visible());
  }
  // Both controls must be hidden: a picture gone with its size label left behind counts as not
  // hidden.
  bool PreviewHidden() { return !Form().Image1->Visible() && !Form().LabelSize->Visible(); }

  // Shows the window with everything painted, so that only new paints count.
  void ShowPainted() {
    // Painting is finished here, on the form and then on the list, so that a PaintCounter made
    // afterwards does not count paints left over from showing the window.
    Form().Show();
    UpdateWindow(Form().Handle());
    Application.ProcessMessages();
    UpdateWindow(List().Handle());
  }

  // Held by pointer so that a test can drop the window and start another from the same list file.
  std::unique_ptr<MainFormSession> FSession;
};

// The current index falls by the number of deleted rows above it. With rows 1 and 3 deleted and
// row 3 current, one row above goes, giving 2, which is now E. An index past the new end becomes
// 0, and an empty list gives -1.
TEST_F(PictureCommands, DeleteRemovesTheSelectedRowsAndTheCurrentIndexFollows) {
  const struct {
    std::vector<int> selected;
    int current;
    std::vector<std::string> left;
    int currentAfter;
  } cases[] = {
      {{1, 3}, 3, {"A.jpg", "C.jpg", "E.jpg"}, 2},        // the current row goes: the next takes over
      {{4}, 4, {"A.jpg", "B.jpg", "C.jpg", "D.jpg"}, 0},  // the last and current row: back to row 0
      {{1}, 3, {"A.jpg", "C.jpg", "D.jpg", "E.jpg"}, 2},  // a row before it: D stays current
      {{4}, 2, {"A.jpg", "B.jpg", "C.jpg", "D.jpg"}, 2},  // a row after it: nothing moves
      {{0, 1, 2, 3, 4}, 2, {}, -1},                       // every row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "current " << c.current << ", first selected " << c.selected[0]);
    // The old window is closed before the next is built; assigning alone would create the new one
    // while the old still lived. The new session reads the file again, so each case starts with
    // all five rows.
    FSession.reset();
    FSession = std::make_unique<MainFormSession>();
    ASSERT_EQ(5, Form().PictureCount());
    CurrentIndex() = c.current;
    Select(Form(), c.selected);
    Form().ButtonDeletePictureClick(nullptr);
    EXPECT_EQ(c.left, Captions(Form()));
    EXPECT_EQ(c.currentAfter, CurrentIndex());
    EXPECT_EQ(0, List().SelCount());
  }
}

// Many rows in several ranges go at once; the rows left keep their order and the current row
// follows as it does when the rows go one by one.
TEST_F(PictureCommands, DeletingManyRowsKeepsTheOrderAndTheCurrentRowRule) {
  const int rowCount = 30;
  std::string list = "[Files]\r\n";
  // Adding 100 keeps the names equally long, from P100.jpg to P129.jpg, and lets a row's first
  // index be read from its caption.
  const auto caption = [](int row) { return "P" + std::to_string(100 + row) + ".jpg"; };
  for (int row = 0; row < rowCount; ++row)
    list += "C:\\Pictures\\" + caption(row) + "=" + std::to_string(row % 3) + "\r\n";
  WriteListFile(list);
  const std::vector<int> deleted = {3, 4, 5, 10, 20, 21, 22, 23, 24, 29};
  // The expected index is the current one less the deleted rows above it. For 22 those are 3, 4,
  // 5, 10, 20 and 21, so 22 - 6 = 16, the place of old row 25. For 29 nine go above it, and 20 is
  // past the last of the 20 rows left, hence 0.
  const struct {
    const char* where;
    int current;
    int currentAfter;
  } cases[] = {
      {"before the ranges", 1, 1},  {"inside the first range: the row after it", 4, 3},
      {"between ranges", 7, 4},     {"inside a later range", 22, 16},
      {"after the ranges", 26, 17}, {"the last row, deleted: row 0", 29, 0},
  };
  std::vector<std::string> left;
  for (int row = 0; row < rowCount; ++row)
    if (std::find(deleted.begin(), deleted.end(), row) == deleted.end()) left.push_back(caption(row));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    FSession.reset();
    FSession = std::make_unique<MainFormSession>();
    ASSERT_EQ(rowCount, Form().PictureCount());
    Form().Show();
    CurrentIndex() = c.current;
    Select(Form(), deleted);
    Form().ButtonDeletePictureClick(nullptr);
    EXPECT_EQ(left, Captions(Form()));
    EXPECT_EQ(c.currentAfter, CurrentIndex());
    EXPECT_EQ(0, List().SelCount());
    // The control shows what the rows hold.
    ASSERT_EQ(static_cast<int>(left.size()), ListView_GetItemCount(List().Handle()));
    char text[64] = {};
    // Index 7 lies beyond two deleted ranges: the rows left begin 0, 1, 2, 6, 7, 8, 9, 11, so the
    // control must show P111.jpg there.
    ListView_GetItemText(List().Handle(), 7, 0, text, sizeof(text));
    EXPECT_EQ(left[7], text);
  }
}

TEST_F(PictureCommands, DeleteHidesThePreviewWhateverIsSelected) {
  for (const std::vector<int>& selected : {std::vector<int>{}, std::vector<int>{2}}) {
    SCOPED_TRACE(testing::Message() << selected.size() << " rows selected");
    // The first pass deletes no row, so in the second, on the same window, row 2 is still C. The
    // preview is shown anew each time because the pass before has hidden it.
    Select(Form(), selected);
    ShowThePreview();
    Form().ButtonDeletePictureClick(nullptr);
    EXPECT_TRUE(PreviewHidden());
  }
}

TEST_F(PictureCommands, DeleteWithNothingSelectedChangesNoRow) {
  // A row other than 0, so that a wrong reset to 0 or -1 would be noticed.
  CurrentIndex() = 3;
  const auto before = RowsOf(Form());
  Form().ButtonDeletePictureClick(nullptr);
  EXPECT_EQ(before, RowsOf(Form()));
  EXPECT_EQ(3, CurrentIndex());
}

TEST_F(PictureCommands, ClearAsksFirstAndNoKeepsEverything) {
  CurrentIndex() = 3;
  const auto before = RowsOf(Form());
  // The watcher must be in place before the click: the question is modal, and the click does not
  // return until it is answered.
  DialogWatcher watcher("Внимание!", IDNO);
  int defaultButton = 0;
  int focusedButton = 0;
  // Runs while the box is still open, the one time its button styles and focus can be read. The
  // results go into the locals above, where 0 means that neither button was found.
  watcher.SetBeforeAnswer([&](HWND dialog) {
    RECT area;
    GetWindowRect(dialog, &area);
    SaveScreenPng(ArtefactsDirectory() + "clear-question.png", &area);
    // Enter answers with the default button, drawn as such, which also has the focus.
    for (int id : {IDYES, IDNO})
      if (HWND button = GetDlgItem(dialog, id);
          button && (GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        defaultButton = id;
    GUITHREADINFO thread{};
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    thread.cbSize = sizeof(thread);
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread) && thread.hwndFocus)
      focusedButton = GetDlgCtrlID(thread.hwndFocus);
  });
  Form().ButtonClearPictureClick(nullptr);
  ASSERT_EQ(1u, watcher.Count());
  EXPECT_EQ(IDYES, defaultButton) << "Yes is the default answer";
  EXPECT_EQ(IDYES, focusedButton);
  const SeenDialog box = watcher.Seen()[0];
  EXPECT_EQ("Вы ДЕЙСТВИТЕЛЬНО хотите\rочистить весь список рисунков?", box.Text);
  EXPECT_EQ(IDI_EXCLAMATION, box.Icon);
  EXPECT_EQ(Form().Handle(), box.Owner);
  EXPECT_EQ(2u, box.Buttons.size()) << "yes and no";
  EXPECT_EQ(before, RowsOf(Form()));
  EXPECT_EQ(3, CurrentIndex());
}

TEST_F(PictureCommands, ClearWithYesEmptiesTheList) {
  CurrentIndex() = 3;
  Select(Form(), {1});
  ShowThePreview();
  DialogWatcher watcher("Внимание!", IDYES);
  Form().ButtonClearPictureClick(nullptr);
  ASSERT_EQ(1u, watcher.Count());
  EXPECT_EQ(0, Form().PictureCount());
  EXPECT_EQ(-1, CurrentIndex());
  EXPECT_TRUE(PreviewHidden());
}

TEST_F(PictureCommands, SelectAllAndDeselectAllRaiseASelectionEventPerChangedRow) {
  std::vector<std::pair<int, bool>> events;
  // The form's own handler is kept and called from the recorder, so selecting rows still has its
  // usual effect.
  const TLVSelectItemEvent preview = List().OnSelectItem;
  List().OnSelectItem = [&](TObject* sender, TListItem* item, bool selected) {
    events.emplace_back(item->Index(), selected);
    preview(sender, item, selected);
  };
  CurrentIndex() = 2;
  Select(Form(), {3});
  // Drops what selecting row 3 raised. That row is already selected when all are, so it is absent
  // from the first expected list but present in the second.
  events.clear();
  Form().MenuSelectAllClick(nullptr);
  EXPECT_EQ(5, List().SelCount());
  EXPECT_EQ((std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {4, true}}), events);
  events.clear();
  Form().MenuDeselectAllClick(nullptr);
  EXPECT_EQ(0, List().SelCount());
  EXPECT_EQ((std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {3, false}, {4, false}}), events);
  EXPECT_EQ(2, CurrentIndex());
  EXPECT_EQ(5, Form().PictureCount());
  // The recorder refers to locals of this test, while the list lives on until TearDown, so the
  // form's handler has to be put back before they go.
  List().OnSelectItem = preview;
}

TEST_F(PictureCommands, TheModeCommandsSetTheSelectedRowsOnly) {
  using Command = void (TFormMain::*)(TObject*);
  const struct {
    Command command;
    std::vector<std::string> texts;
  } cases[] = {
      {&TFormMain::MenuSubItemCenterClick, {"в центре", "в центре", "растянуть", "в центре", "размножить"}},
      {&TFormMain::MenuSubItemTileClick, {"в центре", "размножить", "растянуть", "размножить", "размножить"}},
      {&TFormMain::MenuSubItemStratchClick, {"в центре", "растянуть", "растянуть", "растянуть", "размножить"}},
  };
  ShowPainted();
  // Row 2 is current but not selected: its mode stays stretched throughout, which shows that the
  // commands follow the selection and not the current row.
  CurrentIndex() = 2;
  Select(Form(), {1, 3});
  // The cases build on each other. Rows 1 and 3 start tiled and centred, then both become centred,
  // tiled and stretched in turn, so each command has something to change.
  for (const auto& c : cases) {
    PaintCounter paints(List().Handle());
    (Form().*c.command)(nullptr);
    EXPECT_EQ(c.texts, ModeTexts(Form()));
    EXPECT_GT(paints.Count(), 0);
  }
  EXPECT_EQ(2, CurrentIndex());
  EXPECT_EQ(2, List().SelCount());
}

TEST_F(PictureCommands, ModeCommandsAndHeaderClicksWithNothingSelectedDoNothing) {
  using Command = void (TFormMain::*)(TObject*);
  ShowPainted();
  const auto before = RowsOf(Form());
  PaintCounter paints(List().Handle());
  for (Command command :
       {&TFormMain::MenuSubItemCenterClick, &TFormMain::MenuSubItemTileClick, &TFormMain::MenuSubItemStratchClick})
    (Form().*command)(nullptr);
  // Calls the handler directly for each column, the mode column included; with no selection even
  // that one must leave the rows alone.
  for (int column = 0; column < List().Columns().Count(); ++column)
    Form().ListViewPicturesColumnClick(&List(), &List().Columns()[column]);
  EXPECT_EQ(0, paints.Count()) << "not even a repaint";
  EXPECT_EQ(before, RowsOf(Form()));
}

TEST_F(PictureCommands, ClickingTheModeHeaderCyclesTheSelectedRows) {
  ShowPainted();
  Select(Form(), {0, 2});
  HWND header = ListView_GetHeader(List().Handle());
  RECT r;
  ASSERT_TRUE(Header_GetItemRect(header, 1, &r));
  // The middle of the header item keeps the press away from its edges, where it would start
  // resizing the column.
  const LPARAM centre = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Each selected row moves on from its own mode: centred, tiled, stretched, then centred again. A
  // starts centred and C stretched, so they stay out of step, and the third click brings both back
  // to where they began.
  const std::vector<std::vector<std::string>> expected = {
      {"размножить", "размножить", "в центре", "в центре", "размножить"},
      {"растянуть", "размножить", "размножить", "в центре", "размножить"},
      {"в центре", "размножить", "растянуть", "в центре", "размножить"},
  };
  for (const auto& texts : expected) {
    // Both halves of the click are queued before messages are pumped, so the release is already
    // waiting when the header handles the press.
    PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(header, WM_LBUTTONUP, 0, centre);
    EXPECT_TRUE(PumpMessagesUntil([&] { return ModeTexts(Form()) == texts; })) << texts[0];
  }
  EXPECT_EQ((std::vector<std::string>{"A.jpg", "B.jpg", "C.jpg", "D.jpg", "E.jpg"}), Captions(Form()))
      << "never sorted";
  // The selection has survived the header clicks: A and C become tiled, and the unselected D stays
  // centred.
  Form().MenuSubItemTileClick(nullptr);
  EXPECT_EQ((std::vector<std::string>{"размножить", "размножить", "размножить", "в центре", "размножить"}),
            ModeTexts(Form()));
  Application.ProcessMessages();
  SaveWindowPicture(List().Handle(), ArtefactsDirectory() + "modes-of-selected-rows.png");
}

TEST_F(PictureCommands, AnotherHeaderRepaintsAndChangesNoText) {
  ShowPainted();
  Select(Form(), {1, 2});
  const auto before = RowsOf(Form());
  // Columns 0 and 2 stand on either side of the mode column. With rows selected, a click there
  // still repaints, unlike the case with nothing selected.
  for (int column : {0, 2}) {
    PaintCounter paints(List().Handle());
    Form().ListViewPicturesColumnClick(&List(), &List().Columns()[column]);
    EXPECT_GT(paints.Count(), 0) << column;
    EXPECT_EQ(before, RowsOf(Form())) << column;
  }
}

TEST_F(PictureCommands, TheMenuItemsPressTheirButtons) {
  using Command = void (TFormMain::*)(TObject*);
  const struct {
    const char* item;
    Command command;
    TSpeedButton* button;
  } cases[] = {
      {"delete", &TFormMain::MenuPictureDeleteClick, Form().ButtonDeletePicture},
      {"add", &TFormMain::MenuPictureAddClick, Form().ButtonLoadPicture},
      {"delete all", &TFormMain::MenuPictureClearAllClick, Form().ButtonClearPicture},
      {"make the current one the wallpaper", &TFormMain::MenuPictureSetCurrentAsWPClick, Form().ButtonSetCurrent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_NE(nullptr, c.button);
    const TNotifyEvent action = c.button->OnClick;
    std::vector<TObject*> clicks;
    // A recorder stands in for the button's action, so no dialog opens, no row goes and no
    // wallpaper is set. The action is put back before the check, as the recorder refers to a list
    // that ends with this pass.
    c.button->OnClick = [&](TObject* sender) { clicks.push_back(sender); };
    (Form().*c.command)(nullptr);
    c.button->OnClick = action;
    // The command is called with a null sender, yet the handler must get the button itself,
    // exactly once, as from a real click.
    EXPECT_EQ(std::vector<TObject*>{c.button}, clicks);
  }
}

TEST_F(PictureCommands, TheDeleteItemDeletesAsItsButtonDoes) {
  CurrentIndex() = 3;
  // Row 1 goes from above the current row and row 3 is the current row itself, so E takes over at
  // index 2.
  Select(Form(), {1, 3});
  Form().MenuPictureDeleteClick(nullptr);
  EXPECT_EQ((std::vector<std::string>{"A.jpg", "C.jpg", "E.jpg"}), Captions(Form()));
  EXPECT_EQ(2, CurrentIndex());
}

TEST_F(PictureCommands, TheDeleteAllItemAsksAsItsButtonDoes) {
  DialogWatcher watcher("Внимание!", IDNO);
  Form().MenuPictureClearAllClick(nullptr);
  EXPECT_EQ(1u, watcher.Count());
  EXPECT_EQ(5, Form().PictureCount());
}

}  // namespace
