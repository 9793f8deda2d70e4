// The change scheduler: when the wallpaper changes and which picture comes next.

#include "ui/main/FormMain.h"

void TFormMain::ApplyTimerInterval() {}
void TFormMain::ChangeTimerTimer(TObject*) {}
void TFormMain::ButtonStartStopClick(TObject*) {}
void TFormMain::EditHourChange(TObject*) {}
void TFormMain::EditMinChange(TObject*) {}
void TFormMain::EditSecChange(TObject*) {}
void TFormMain::ButtonApplyClick(TObject*) {}
void TFormMain::RadioButtonSeqClick(TObject*) {}
void TFormMain::TrayIconDblClick(TObject*, bool&) {}
void TFormMain::ButtonSetCurrentClick(TObject*) {}
