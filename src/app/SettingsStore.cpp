// The settings store: every setting but the picture list lives in one registry key.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "ui/main/FormMainSettings.h"
#include "ui/main/FormMain.h"
#include "base/IntegerText.h"
#include "win/Registry.h"
#include "win/SpinEdit.h"
#include "win/ButtonControls.h"
#include "win/Timer.h"

// A value as the key holds it: a number, or the text of "WallNumber".
using TStoredSetting = std::variant<int, std::string>;

// A value of the settings key tied to the controls that hold it while the program runs.
struct TSettingControl {
  const TSettingValue& Value;
  std::function<void(const TStoredSetting&)> Show;
  // Nothing keeps the stored value.
  std::function<std::optional<TStoredSetting>()> Current;
  // For a value whose failed reading leaves something other than its default.
  std::function<void()> Fallback = {};
};

namespace {

int Number(const TStoredSetting& stored) { return std::get<int>(stored); }

TStoredSetting StoredDefault(const TSettingValue& value) {
  if (const int* number = std::get_if<int>(&value.Default)) return *number;
  return std::string(std::get<const char*>(value.Default));
}

TStoredSetting ReadStored(TRegIniFile& registry, const TSettingValue& value) {
  if (std::holds_alternative<int>(value.Default)) return registry.ReadInteger(value.Name);
  return registry.ReadString(value.Name);
}

void WriteStored(TRegIniFile& registry, const TSettingValue& value, const TStoredSetting& stored) {
  if (const int* number = std::get_if<int>(&stored))
    registry.WriteInteger(value.Name, *number);
  else
    registry.WriteString(value.Name, std::get<std::string>(stored));
}

// One value read into its control: any failure of that value applies its fallback, so a bad
// value never affects another.
void ReadSetting(const std::function<void()>& read, const std::function<void()>& fallback) {
  try {
    read();
  } catch (...) {
    fallback();
  }
}

TSettingControl CheckBoxSetting(const TSettingValue& value, TCheckBox* checkBox) {
  return {value, [checkBox](const TStoredSetting& stored) { checkBox->SetChecked(Number(stored) != 0); },
          [checkBox]() -> std::optional<TStoredSetting> { return checkBox->Checked() ? 1 : 0; }};
}

// The number goes into the field as it is; a spin edit brings it into its range only when it
// loses the focus. The text is stored as it stands, applied or not: an unapplied change takes
// effect at the next start.
TSettingControl TimeFieldSetting(const TSettingValue& value, TSpinEdit* edit) {
  return {value, [edit](const TStoredSetting& stored) { edit->SetText(std::to_string(Number(stored))); },
          [edit]() -> std::optional<TStoredSetting> { return TextToInteger(edit->Text()); }};
}

// 0 checks `onZero`, any other number `onNonzero` and then runs `afterNonzero`.
TSettingControl RadioSetting(const TSettingValue& value, TRadioButton* onZero, TRadioButton* onNonzero,
                             std::function<void()> afterNonzero = {}) {
  return {value,
          [=](const TStoredSetting& stored) {
            if (Number(stored) != 0) {
              onNonzero->SetChecked(true);
              if (afterNonzero) afterNonzero();
            } else {
              onZero->SetChecked(true);
            }
          },
          [onZero]() -> std::optional<TStoredSetting> { return onZero->Checked() ? 0 : 1; }};
}

const TSettingControl& ControlOf(const std::vector<TSettingControl>& controls, const TSettingValue& value) {
  for (const TSettingControl& control : controls)
    if (&control.Value == &value) return control;
  throw std::logic_error(std::string("No control holds the setting ") + value.Name);
}

}  // namespace

std::vector<TSettingControl> TFormMain::SettingControls() {
  const auto preview = [this](bool on) {
    CheckBoxPreview->SetChecked(on);
    if (on)
      ShowPreview();
    else
      HidePreview();
  };
  return {
      {SettingValue("ViewWall"), [=](const TStoredSetting& stored) { preview(Number(stored) != 0); },
       [this]() -> std::optional<TStoredSetting> { return CheckBoxPreview->Checked() ? 1 : 0; },
       [=] { preview(false); }},
      {SettingValue("WallNumber"),
       [this](const TStoredSetting& stored) { FCurrentIndex = IndexOfPicture(std::get<std::string>(stored)); },
       [this]() -> std::optional<TStoredSetting> {
         // With no current picture the stored one is kept.
         if (PictureCount() > 0 && FCurrentIndex >= 0) return PictureFullPath(FCurrentIndex);
         return std::nullopt;
       },
       [this] { FCurrentIndex = -1; }},
      {SettingValue("Timer"), [this](const TStoredSetting& stored) { SetTimerRunning(Number(stored) != 0); },
       [this]() -> std::optional<TStoredSetting> { return ChangeTimer->Enabled() ? 1 : 0; }},
      TimeFieldSetting(SettingValue("Hour"), EditHour),
      TimeFieldSetting(SettingValue("Minute"), EditMin),
      TimeFieldSetting(SettingValue("Second"), EditSec),
      RadioSetting(SettingValue("CycleMode"), RadioButtonSeq, RadioButtonRandom, [this] { ReseedRandomGenerator(); }),
      RadioSetting(SettingValue("LeftButton"), RadioButtonShowWin, RadioButtonChangePic),
      CheckBoxSetting(SettingValue("OnStart"), CheckBoxStart),
      CheckBoxSetting(SettingValue("Loading"), CheckBoxChange),
  };
}

void TFormMain::WriteDefaultSettings() {
  TRegIniFile registry;
  registry.CreateKey(kSettingsKey);
  registry.OpenKey(kSettingsKey, false);
  for (const TSettingValue& value : kSettingValues) WriteStored(registry, value, StoredDefault(value));
}

void TFormMain::LoadSettings() {
  TRegIniFile registry;
  registry.OpenKey(kSettingsKey, false);
  const std::vector<TSettingControl> controls = SettingControls();
  for (const TSettingValue& value : kSettingValues) {
    const TSettingControl& control = ControlOf(controls, value);
    ReadSetting([&] { control.Show(ReadStored(registry, value)); },
                [&] {
                  if (control.Fallback)
                    control.Fallback();
                  else
                    control.Show(StoredDefault(value));
                });
  }
}

void TFormMain::SaveSettings() {
  // Nothing is caught: the first failure stops the writing and the close sequence with it.
  TRegIniFile registry;
  registry.OpenKey(kSettingsKey, false);
  const std::vector<TSettingControl> controls = SettingControls();
  for (const TSettingValue& value : kSettingValues)
    if (const std::optional<TStoredSetting> stored = ControlOf(controls, value).Current())
      WriteStored(registry, value, *stored);
}
