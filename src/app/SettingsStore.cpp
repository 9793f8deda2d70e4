// The settings store: every setting but the picture list lives in one registry key.

#include <functional>
#include <string>

#include "app/SettingsKey.h"
#include "ui/main/FormMain.h"
#include "wallpaper/TimerInterval.h"
#include "win/Buttons.h"
#include "win/Menus.h"
#include "win/Registry.h"
#include "win/Spin.h"
#include "win/StdCtrls.h"
#include "win/Timer.h"

namespace {

// One value read into its control: any failure of that value applies its fallback, so a bad
// value never affects another.
void ReadSetting(const std::function<void()>& read, const std::function<void()>& fallback) {
  try {
    read();
  } catch (...) {
    fallback();
  }
}

}  // namespace

void TFormMain::WriteDefaultSettings() {
  TRegIniFile registry;
  registry.CreateKey(kSettingsKey);
  registry.OpenKey(kSettingsKey, false);
  registry.WriteInteger("ViewWall", 1);
  registry.WriteString("WallNumber", "");
  registry.WriteInteger("Timer", 0);
  registry.WriteInteger("Hour", 0);
  registry.WriteInteger("Minute", 30);
  registry.WriteInteger("Second", 0);
  registry.WriteInteger("CycleMode", 0);
  registry.WriteInteger("LeftButton", 0);
  registry.WriteInteger("OnStart", 0);
  registry.WriteInteger("Loading", 0);
}

void TFormMain::LoadSettings() {
  TRegIniFile registry;
  registry.OpenKey(kSettingsKey, false);

  const auto preview = [this](bool on) {
    CheckBoxPreview->SetChecked(on);
    if (on)
      ShowPreview();
    else
      HidePreview();
  };
  ReadSetting([&] { preview(registry.ReadInteger("ViewWall") != 0); }, [&] { preview(false); });

  ReadSetting([&] { FCurrentIndex = IndexOfPicture(registry.ReadString("WallNumber")); },
              [&] { FCurrentIndex = -1; });

  const auto timer = [this](bool running) {
    const char* caption = running ? "Стоп" : "Старт";
    ButtonStartStop->SetCaption(caption);
    MenuStartStop->SetCaption(caption);
    ChangeTimer->SetEnabled(running);
  };
  ReadSetting([&] { timer(registry.ReadInteger("Timer") != 0); }, [&] { timer(false); });

  // The numbers go into the fields as they are; a spin edit brings one into its range only
  // when it loses the focus.
  const auto field = [&](TSpinEdit* edit, const char* name, const char* fallback) {
    ReadSetting([&] { edit->SetText(std::to_string(registry.ReadInteger(name))); },
                [&] { edit->SetText(fallback); });
  };
  field(EditHour, "Hour", "0");
  field(EditMin, "Minute", "30");
  field(EditSec, "Second", "0");

  ReadSetting(
      [&] {
        if (registry.ReadInteger("CycleMode") != 0) {
          RadioButtonRandom->SetChecked(true);
          ReseedRandomGenerator();
        } else {
          RadioButtonSeq->SetChecked(true);
        }
      },
      [&] { RadioButtonSeq->SetChecked(true); });

  ReadSetting(
      [&] {
        if (registry.ReadInteger("LeftButton") != 0)
          RadioButtonChangePic->SetChecked(true);
        else
          RadioButtonShowWin->SetChecked(true);
      },
      [&] { RadioButtonShowWin->SetChecked(true); });

  const auto box = [&](TCheckBox* checkBox, const char* name) {
    ReadSetting([&] { checkBox->SetChecked(registry.ReadInteger(name) != 0); },
                [&] { checkBox->SetChecked(false); });
  };
  box(CheckBoxStart, "OnStart");
  box(CheckBoxChange, "Loading");
}

void TFormMain::SaveSettings() {
  // Nothing is caught: the first failure stops the writing and the close sequence with it.
  TRegIniFile registry;
  registry.OpenKey(kSettingsKey, false);
  registry.WriteInteger("ViewWall", CheckBoxPreview->Checked() ? 1 : 0);
  // With no current picture the stored one is kept.
  if (PictureCount() > 0 && FCurrentIndex >= 0) registry.WriteString("WallNumber", PictureFullPath(FCurrentIndex));
  registry.WriteInteger("Timer", ChangeTimer->Enabled() ? 1 : 0);
  // The texts as they stand, applied or not: an unapplied change takes effect at the next start.
  registry.WriteInteger("Hour", TextToInteger(EditHour->Text()));
  registry.WriteInteger("Minute", TextToInteger(EditMin->Text()));
  registry.WriteInteger("Second", TextToInteger(EditSec->Text()));
  registry.WriteInteger("CycleMode", RadioButtonSeq->Checked() ? 0 : 1);
  registry.WriteInteger("LeftButton", RadioButtonShowWin->Checked() ? 0 : 1);
  registry.WriteInteger("OnStart", CheckBoxStart->Checked() ? 1 : 0);
  registry.WriteInteger("Loading", CheckBoxChange->Checked() ? 1 : 0);
}
