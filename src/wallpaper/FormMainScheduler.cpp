// The change scheduler: when the wallpaper changes and which picture comes next.

#include <windows.h>

#include "ui/main/FormMain.h"
#include "wallpaper/TimerInterval.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/ListView.h"
#include "win/controls/Menus.h"
#include "win/controls/SpeedButton.h"
#include "win/controls/SpinEdit.h"
#include "win/window/Application.h"
#include "win/window/Timer.h"

namespace {
const char kStartCaption[] = "Старт";
const char kStopCaption[] = "Стоп";
}  // namespace

void TFormMain::ApplyTimerInterval() {
  // The texts as they stand: a spin edit brings its number into range only when it loses the
  // focus. On any failure the timer keeps the interval it had.
  ChangeTimer->SetInterval(TimerIntervalFromTexts(EditHour->Text(), EditMin->Text(), EditSec->Text()));
  FIntervalApplied = true;
}

void TFormMain::SetTimerRunning(bool running) {
  // A refused timer fails here, before the captions change, so they keep telling the truth.
  ChangeTimer->SetEnabled(running);
  SetStartStopCaptions(running);
}

void TFormMain::SetStartStopCaptions(bool running) {
  const char* caption = running ? kStopCaption : kStartCaption;
  MenuStartStop->SetCaption(caption);
  ButtonStartStop->SetCaption(caption);
}

void TFormMain::ChangeTimerTimer(TObject*) {
  // An error box's loop still delivers ticks: a failing row would open a box inside the last
  // one on every tick until the stack runs out. The user finds one box; the tick after it
  // tries again.
  if (Application.ErrorBoxShowing()) return;
  const int count = PictureCount();
  if (FCurrentIndex == -1 || count < 1) return;
  if (RadioButtonSeq->Checked()) {
    ChangeWallpaper(FCurrentIndex);
    // Only a change that worked moves on, so a failing row is tried again on the next tick.
    if (++FCurrentIndex >= PictureCount()) FCurrentIndex = 0;
  } else {
    // The list order's place is kept for when the user switches back.
    ChangeWallpaper(FRandom.Draw(count));
  }
}

void TFormMain::ButtonStartStopClick(TObject*) {
  const bool start = !ChangeTimer->Enabled();
  // When the start could not apply the fields, the timer still has its creation interval,
  // which the user never set: the fields are applied first, and numbers still wrong start
  // nothing.
  if (start && !FIntervalApplied) ButtonApplyClick(nullptr);
  SetTimerRunning(start);
}

void TFormMain::EditHourChange(TObject*) { ButtonApply->SetEnabled(true); }
void TFormMain::EditMinChange(TObject*) { ButtonApply->SetEnabled(true); }
void TFormMain::EditSecChange(TObject*) { ButtonApply->SetEnabled(true); }

void TFormMain::ButtonApplyClick(TObject*) {
  ApplyTimerInterval();
  ButtonApply->SetEnabled(false);
}

void TFormMain::RadioButtonSeqClick(TObject*) { ReseedRandomGenerator(); }

void TFormMain::ReseedRandomGenerator() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  FRandom.SetState(TRandomGenerator::SeedFromTime(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds));
}

void TFormMain::TrayIconDblClick(TObject* Sender, bool&) {
  if (RadioButtonShowWin->Checked()) {
    Show();
    BringToFront();
  } else {
    ChangeTimerTimer(Sender);
  }
}

void TFormMain::ButtonSetCurrentClick(TObject*) {
  // The first selected item is the selected row with the lowest index.
  if (TListItem* item = ListViewPictures->Selected()) ChangeWallpaper(item->Index());
}
