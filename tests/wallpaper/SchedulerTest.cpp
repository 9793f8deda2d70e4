// The change scheduler in the real window, with the real timer, renderer and desktop.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "support/DialogWatcher.h"
#include "support/ExceptionMessage.h"
#include "support/FormMainProbe.h"
#include "support/MainFormSession.h"
#include "support/OneRowBitmap.h"
#include "support/ProgramPlaces.h"
#include "support/ScreenCapture.h"
#include "support/StoredSettings.h"
#include "support/WineTestSupport.h"
#include "ui/main/FormMain.h"
#include "ui/upTrayIcon/TrayIconTestSupport.h"
#include "ui/upTrayIcon/upTrayIcon.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/ListView.h"
#include "win/controls/Menus.h"
#include "win/controls/SpeedButton.h"
#include "win/controls/SpinEdit.h"
#include "win/system/Registry.h"
#include "win/window/Application.h"
#include "win/window/Timer.h"

using namespace std::chrono_literals;

namespace {

// A 24-bit bitmap of `width` x 1 pixels: the rendered work bitmap has the picture's own size,
// so its width tells which row was shown (row k is k + 1 pixels wide).
std::string BitmapBytes(int width) { return OneRowBitmapBytes(width, '\x80'); }

class SchedulerTest : public testing::Test {
protected:
  void SetUp() override {
    DeleteSolvantaKey();
    RemoveListFile();
    FPictures = MakeTemporaryDirectory("scheduler");
  }
  void TearDown() override {
    FSession.reset();
    RemoveListFile();
    DeleteSolvantaKey();
  }

  std::string PicturePath(int row) const { return FPictures + "row" + std::to_string(row) + ".bmp"; }

  // Pictures for `rows` rows and a list file naming them, the default settings with the given
  // values changed, then the window as the program builds it.
  TFormMain& Start(int rows, const std::map<std::string, int>& settings = {}, const std::string& wallNumber = "") {
    std::string list = "[Files]\r\n";
    for (int row = 0; row < rows; ++row) {
      WriteFileBytes(PicturePath(row), BitmapBytes(row + 1));
      list += PicturePath(row) + "=0\r\n";
    }
    WriteListFile(list);
    WriteDefaultSettingsWith(settings, wallNumber);
    ForgetShownRow();
    FSession = std::make_unique<MainFormSession>();
    return FSession->Form();
  }

  TFormMain& Form() { return FSession->Form(); }
  int& CurrentIndex() { return FormMainProbe::CurrentIndex(Form()); }
  static std::string WorkBitmap() { return WorkBitmapPath(); }

  // The row the work bitmap shows, -1 when there is none.
  int ShownRow() { return BitmapFileWidth(WorkBitmap()) - 1; }
  // Forgets the shown picture, so the next change is seen whichever row it shows.
  void ForgetShownRow() { DeleteFileA(WorkBitmap().c_str()); }
  bool WaitForShownRow(int row, std::chrono::milliseconds timeout = 10s) {
    return PumpMessagesUntil([&] { return ShownRow() == row; }, timeout);
  }

  // Runs the message loop for `count` ticks of a clock timer of 100 ms: a bounded stretch of
  // time in which the timer under test had every chance to tick.
  void RunClockTicks(int count) {
    TComponent owner(nullptr);
    TTimer& clock = TComponent::Create<TTimer>(owner);
    int ticks = 0;
    clock.OnTimer = [&](TObject*) { ++ticks; };
    clock.SetInterval(100);
    clock.SetEnabled(true);
    ASSERT_TRUE(PumpMessagesUntil([&] { return ticks >= count; }, 60s));
  }

  void SetTimeFields(const std::string& hours, const std::string& minutes, const std::string& seconds) {
    Form().EditHour->SetText(hours);
    Form().EditMin->SetText(minutes);
    Form().EditSec->SetText(seconds);
  }

  void SelectRows(const std::vector<int>& rows) {
    TListItems& items = Form().ListViewPictures->Items();
    for (int row = 0; row < items.Count(); ++row) items[row].SetSelected(false);
    for (int row : rows) items[row].SetSelected(true);
  }

  std::string FPictures;
  std::unique_ptr<MainFormSession> FSession;
};

}  // namespace

TEST_F(SchedulerTest, AppliesTheIntervalOfTheFieldsOrKeepsTheFormerOne) {
  const struct {
    const char* Hours;
    const char* Minutes;
    const char* Seconds;
    std::uint32_t Interval;  // when it applies
    const char* Message;     // when it fails
  } cases[] = {
      {"0", "30", "0", 1800000, ""},
      {"23", "59", "59", 86399000, ""},
      {"0", "0", "0", 0, ""},
      // As typed, while the field keeps the focus: out of the spin edit's range.
      {"596", "0", "0", 2145600000u, ""},
      {"597", "0", "0", 0, "Integer overflow"},
      {"-1", "0", "0", 0, "Range check error"},
      {"", "0", "0", 0, "'' is not a valid integer value"},
      {"0", "", "5", 0, "'' is not a valid integer value"},
  };
  TFormMain& form = Start(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Hours) + " h " + c.Minutes + " min " + c.Seconds + " s");
    SetTimeFields("0", "0", "7");
    form.ButtonApply->Click();
    ASSERT_EQ(form.ChangeTimer->Interval(), 7000u);
    ASSERT_FALSE(form.ButtonApply->Enabled());

    SetTimeFields(c.Hours, c.Minutes, c.Seconds);
    EXPECT_TRUE(form.ButtonApply->Enabled()) << "a changed field enables the apply button";
    EXPECT_EQ(MessageOf([&] { form.ButtonApply->Click(); }), *c.Message ? c.Message : kNoException);
    if (*c.Message) {
      EXPECT_EQ(form.ChangeTimer->Interval(), 7000u);
      EXPECT_TRUE(form.ButtonApply->Enabled());
    } else {
      EXPECT_EQ(form.ChangeTimer->Interval(), c.Interval);
      EXPECT_FALSE(form.ButtonApply->Enabled());
    }
  }
}

TEST_F(SchedulerTest, TypedNumberAppliesAsItStandsUntilTheFieldIsLeft) {
  TFormMain& form = Start(0);
  form.Show();
  form.EditHour->SetFocus();
  SetTimeFields("100", "0", "0");
  form.ButtonApply->Click();  // a speed button takes no focus: the field keeps it
  EXPECT_EQ(form.ChangeTimer->Interval(), 360000000u);
  EXPECT_FALSE(form.ButtonApply->Enabled());

  // Leaving the field brings it into range, a change of its text like any other; the
  // interval stays until it is applied.
  form.EditMin->SetFocus();
  EXPECT_EQ(form.EditHour->Text(), "23");
  EXPECT_TRUE(form.ButtonApply->Enabled());
  EXPECT_EQ(form.ChangeTimer->Interval(), 360000000u);
  form.ButtonApply->Click();
  EXPECT_EQ(form.ChangeTimer->Interval(), 82800000u);
}

TEST_F(SchedulerTest, RunningTimerChangesOnEveryTickAndStopsOnStop) {
  TFormMain& form = Start(2);
  SetTimeFields("0", "0", "1");
  form.ButtonApply->Click();
  form.ButtonStartStop->Click();
  EXPECT_TRUE(form.ChangeTimer->Enabled());
  EXPECT_EQ(form.ButtonStartStop->Caption(), "Стоп");
  EXPECT_EQ(form.MenuStartStop->Caption(), "Стоп");

  // Rows 0 and 1 in turn, one per second.
  ASSERT_TRUE(WaitForShownRow(0));
  EXPECT_EQ(CurrentIndex(), 1);
  // The settings window while the timer runs, for people to look at.
  form.Show();
  Application.ProcessMessages();
  SaveScreenPng(ArtefactsDirectory() + "scheduler-running.png");
  ASSERT_TRUE(WaitForShownRow(1));
  EXPECT_EQ(CurrentIndex(), 0);
  ASSERT_TRUE(WaitForShownRow(0));

  // The tray menu's item stops it as the button does.
  form.MenuStartStop->Click();
  EXPECT_FALSE(form.ChangeTimer->Enabled());
  EXPECT_EQ(form.ButtonStartStop->Caption(), "Старт");
  EXPECT_EQ(form.MenuStartStop->Caption(), "Старт");
  const int index = CurrentIndex();
  ForgetShownRow();
  RunClockTicks(25);
  EXPECT_EQ(ShownRow(), -1);
  EXPECT_EQ(CurrentIndex(), index);
}

TEST_F(SchedulerTest, RunningTimerOfZeroNeverChanges) {
  TFormMain& form = Start(2);
  SetTimeFields("0", "0", "0");
  form.ButtonApply->Click();
  form.ButtonStartStop->Click();
  EXPECT_TRUE(form.ChangeTimer->Enabled());
  EXPECT_EQ(form.ButtonStartStop->Caption(), "Стоп");
  RunClockTicks(15);
  EXPECT_EQ(ShownRow(), -1);
  EXPECT_EQ(CurrentIndex(), 0);
}

TEST_F(SchedulerTest, ListOrderWrapsAround) {
  TFormMain& form = Start(3);
  CurrentIndex() = 2;
  form.ChangeTimerTimer(nullptr);
  EXPECT_EQ(ShownRow(), 2);
  EXPECT_EQ(CurrentIndex(), 0);
}

TEST_F(SchedulerTest, MissingPictureFailsOnEveryTickUntilItsRowIsRemoved) {
  TFormMain& form = Start(3);
  CurrentIndex() = 1;
  ASSERT_TRUE(DeleteFileA(PicturePath(1).c_str()));
  DialogWatcher watcher("Solvanta' Tapestrel");
  SetTimeFields("0", "0", "1");
  form.ButtonApply->Click();
  form.ButtonStartStop->Click();
  ASSERT_TRUE(watcher.WaitForCount(2));
  const auto seen = watcher.Seen();
  EXPECT_FALSE(seen[0].Text.empty());
  EXPECT_EQ(seen[1].Text, seen[0].Text);
  EXPECT_EQ(CurrentIndex(), 1);
  EXPECT_EQ(ShownRow(), -1);

  // Without the row the order goes on with the row that followed it.
  SelectRows({1});
  form.ButtonDeletePicture->Click();
  ASSERT_EQ(form.PictureCount(), 2);
  ASSERT_EQ(CurrentIndex(), 1);
  ASSERT_TRUE(WaitForShownRow(2));
  EXPECT_EQ(CurrentIndex(), 0);
  form.ButtonStartStop->Click();
}

TEST_F(SchedulerTest, TicksWhileAnErrorBoxIsOpenWaitForTheUserToCloseIt) {
  TFormMain& form = Start(3);
  CurrentIndex() = 1;
  ASSERT_TRUE(DeleteFileA(PicturePath(1).c_str()));
  std::atomic<int> ticks{0};
  const TNotifyEvent tick = form.ChangeTimer->OnTimer;
  form.ChangeTimer->OnTimer = [&](TObject* sender) {
    ++ticks;
    tick(sender);
  };

  // The first box stays open until three more ticks have come; each box notes how many error
  // boxes were open with it.
  std::vector<int> openWithBox;
  std::atomic<bool> ticksPassed{false};
  DialogWatcher watcher("Solvanta' Tapestrel");
  watcher.SetBeforeAnswer([&](HWND) {
    if (openWithBox.empty()) {
      const int from = ticks;
      ticksPassed = HoldOpenUntil([&] { return ticks >= from + 3; }, 20s);
    }
    openWithBox.push_back(OpenErrorBoxesOf());
  });
  SetTimeFields("0", "0", "1");
  form.ButtonApply->Click();
  form.ButtonStartStop->Click();
  // After OK the next tick tries the same row again.
  ASSERT_TRUE(watcher.WaitForCount(2, 30s));
  form.ButtonStartStop->Click();
  EXPECT_TRUE(ticksPassed);
  EXPECT_EQ(openWithBox[0], 1) << "ticks while the box was open opened further boxes";
  EXPECT_EQ(openWithBox[1], 1);
  EXPECT_EQ(CurrentIndex(), 1);
  EXPECT_EQ(ShownRow(), -1);
}

TEST_F(SchedulerTest, RandomOrderDrawsFromTheGeneratorAndKeepsTheIndex) {
  TFormMain& form = Start(10);
  CurrentIndex() = 3;
  form.RadioButtonRandom->SetChecked(true);
  ASSERT_FALSE(form.RadioButtonSeq->Checked());
  ASSERT_EQ(FormMainProbe::Random(form).State(), 0u) << "choosing random order does not reseed";
  std::vector<int> shown;
  for (int i = 0; i < 8; ++i) {
    form.ChangeTimerTimer(nullptr);
    shown.push_back(ShownRow());
    EXPECT_EQ(CurrentIndex(), 3);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 8, 2, 2, 6, 3, 1}));

  // Back to list order: it reseeds from the time of day and goes on where it stood.
  SYSTEMTIME before, after;
  GetSystemTime(&before);
  form.RadioButtonSeq->SetChecked(true);
  GetSystemTime(&after);
  const auto seed = [](const SYSTEMTIME& t) {
    return TRandomGenerator::SeedFromTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  };
  if (seed(before) <= seed(after)) {  // not across midnight
    EXPECT_GE(FormMainProbe::Random(form).State(), seed(before));
    EXPECT_LE(FormMainProbe::Random(form).State(), seed(after));
  }
  form.ChangeTimerTimer(nullptr);
  EXPECT_EQ(ShownRow(), 3);
  EXPECT_EQ(CurrentIndex(), 4);
}

TEST_F(SchedulerTest, EmptyListTicksDoNothing) {
  TFormMain& form = Start(0);
  EXPECT_EQ(CurrentIndex(), -1);
  for (bool random : {false, true}) {
    (random ? form.RadioButtonRandom : form.RadioButtonSeq)->SetChecked(true);
    form.ChangeTimerTimer(nullptr);
    EXPECT_EQ(ShownRow(), -1);
    EXPECT_EQ(CurrentIndex(), -1);
  }
}

TEST_F(SchedulerTest, SetCurrentAppliesTheFirstSelectedRow) {
  TFormMain& form = Start(5);
  CurrentIndex() = 3;
  SelectRows({4, 1});
  form.ButtonSetCurrent->Click();
  EXPECT_EQ(ShownRow(), 1);
  EXPECT_EQ(CurrentIndex(), 3);

  ForgetShownRow();
  SelectRows({});
  form.ButtonSetCurrent->Click();
  EXPECT_EQ(ShownRow(), -1);
  EXPECT_EQ(CurrentIndex(), 3);
}

TEST_F(SchedulerTest, ChangeAtStartShowsTheCurrentRowOnce) {
  Start(3, {{"Loading", 1}}, PicturePath(1));
  EXPECT_EQ(ShownRow(), 1);
  EXPECT_EQ(CurrentIndex(), 2);
  EXPECT_FALSE(Form().ButtonApply->Enabled());
}

TEST_F(SchedulerTest, AStoredIntervalThatCannotBeAppliedLeavesTheTimerStoppedAndTheStartGoesOn) {
  // Numbers stored at a close without being applied, with the timer running: the start shows
  // the error once and leaves the timer stopped with the stored numbers in the fields; the
  // current picture and the change at start still follow.
  const struct {
    int Hour;
    const char* Message;
  } cases[] = {{-1, "Range check error"}, {597, "Integer overflow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hour);
    FSession.reset();
    DialogWatcher watcher("Solvanta' Tapestrel");
    TFormMain& form = Start(2, {{"Hour", c.Hour}, {"Timer", 1}, {"Loading", 1}}, PicturePath(1));
    ASSERT_EQ(watcher.Count(), 1u);
    EXPECT_EQ(watcher.Seen()[0].Text, std::string(c.Message) + ".");
    EXPECT_FALSE(form.ChangeTimer->Enabled());
    EXPECT_EQ(form.ButtonStartStop->Caption(), "Старт");
    EXPECT_EQ(form.MenuStartStop->Caption(), "Старт");
    EXPECT_EQ(form.EditHour->Text(), std::to_string(c.Hour));
    EXPECT_TRUE(form.ButtonApply->Enabled()) << "the numbers in the fields are not applied";
    EXPECT_EQ(ShownRow(), 1);
    EXPECT_EQ(CurrentIndex(), 0);

    // "Старт" with the numbers still wrong starts nothing.
    EXPECT_EQ(MessageOf([&] { form.ButtonStartStop->Click(); }), c.Message);
    EXPECT_FALSE(form.ChangeTimer->Enabled());
    EXPECT_EQ(form.ButtonStartStop->Caption(), "Старт");

    // Corrected and started, it changes at the interval the user set.
    SetTimeFields("0", "0", "1");
    form.ButtonApply->Click();
    form.ButtonStartStop->Click();
    EXPECT_TRUE(form.ChangeTimer->Enabled());
    EXPECT_EQ(form.ChangeTimer->Interval(), 1000u);
    ASSERT_TRUE(WaitForShownRow(0));
    EXPECT_EQ(CurrentIndex(), 1);
    form.ButtonStartStop->Click();
  }
}

TEST_F(SchedulerTest, StartWithNumbersCorrectedButNotAppliedAppliesThem) {
  DialogWatcher watcher("Solvanta' Tapestrel");
  TFormMain& form = Start(2, {{"Hour", 597}, {"Timer", 1}});
  ASSERT_EQ(watcher.Count(), 1u);
  SetTimeFields("0", "0", "2");
  form.ButtonStartStop->Click();
  EXPECT_TRUE(form.ChangeTimer->Enabled());
  EXPECT_EQ(form.ChangeTimer->Interval(), 2000u);
  EXPECT_FALSE(form.ButtonApply->Enabled());
  form.ButtonStartStop->Click();
  EXPECT_EQ(watcher.Count(), 1u);
}

TEST_F(SchedulerTest, TrayDoubleClickChangesOnceOrShowsTheWindow) {
  TFormMain& form = Start(3);
  const auto doubleClick = [&] {
    PostMessageA(TrayIconProbe::Window(*form.TrayIcon), TupTrayIcon::CallbackMessage, 0, WM_LBUTTONDBLCLK);
  };

  // "Сменить фон": one change, as a tick makes it; the window stays hidden.
  form.RadioButtonChangePic->SetChecked(true);
  doubleClick();
  ASSERT_TRUE(WaitForShownRow(0));
  RunClockTicks(3);
  EXPECT_EQ(CurrentIndex(), 1);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));

  // "Показать окно настроек": the window shows and nothing changes.
  ForgetShownRow();
  form.RadioButtonShowWin->SetChecked(true);
  doubleClick();
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(form.Handle()) != FALSE; }));
  RunClockTicks(3);
  EXPECT_EQ(ShownRow(), -1);
  EXPECT_EQ(CurrentIndex(), 1);
}
