// The settings store: every setting but the picture list lives in one registry key.

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "base/IntegerText.h"
#include "ui/main/FormMainSettings.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/SpinEdit.h"
#include "win/system/Registry.h"
#include "win/system/WideText.h"
#include "win/window/Timer.h"

// A value as the key holds it: a number, or the text of "WallNumber", the current row's full
// path in wide characters, so that a name in any script is found again.
using TStoredSetting = std::variant<int, std::wstring>;

namespace {

int Number(const TStoredSetting& stored) { return std::get<int>(stored); }

TStoredSetting StoredDefault(const TSettingValue& value) {
  if (const int* number = std::get_if<int>(&value.Default)) return *number;
  return WideOfAnsi(std::get<const char*>(value.Default));
}

TStoredSetting ReadStored(TRegIniFile& registry, const TSettingValue& value) {
  if (std::holds_alternative<int>(value.Default)) return registry.ReadInteger(value.Name);
  return registry.ReadWideString(value.Name);
}

void WriteStored(TRegIniFile& registry, const TSettingValue& value, const TStoredSetting& stored) {
  if (const int* number = std::get_if<int>(&stored))
    registry.WriteInteger(value.Name, *number);
  else
    registry.WriteWideString(value.Name, std::get<std::wstring>(stored));
}

// One value read into its holder: any failure of that value applies its fallback, so a bad
// value never affects another.
void ReadSetting(const std::function<void()>& read, const std::function<void()>& fallback) {
  try {
    read();
  } catch (...) {
    fallback();
  }
}

void ShowPreviewChecked(TFormMain& form, TCheckBox* TFormMain::*box, bool on) {
  (form.*box)->SetChecked(on);
  if (on)
    form.ShowPreview();
  else
    form.HidePreview();
}

// Each kind of holder: Show puts a stored value into it, Current gives what it holds for the
// key (nothing keeps the stored value), Fallback applies after a failed reading.
struct THolderAccess {
  TFormMain& Form;
  const TSettingValue& Value;

  void Show(const TCheckBoxHolds& h, const TStoredSetting& stored) const {
    (Form.*h.Box)->SetChecked(Number(stored) != 0);
  }
  std::optional<TStoredSetting> Current(const TCheckBoxHolds& h) const { return (Form.*h.Box)->Checked() ? 1 : 0; }

  void Show(const TPreviewHolds& h, const TStoredSetting& stored) const {
    ShowPreviewChecked(Form, h.Box, Number(stored) != 0);
  }
  std::optional<TStoredSetting> Current(const TPreviewHolds& h) const { return (Form.*h.Box)->Checked() ? 1 : 0; }
  void Fallback(const TPreviewHolds& h) const { ShowPreviewChecked(Form, h.Box, false); }

  // The number goes into the field as it is; a spin edit brings it into its range only when it
  // loses the focus. The text is stored as it stands, applied or not: an unapplied change takes
  // effect at the next start.
  void Show(const TTimeFieldHolds& h, const TStoredSetting& stored) const {
    (Form.*h.Edit)->SetText(std::to_string(Number(stored)));
  }
  std::optional<TStoredSetting> Current(const TTimeFieldHolds& h) const {
    return TextToInteger((Form.*h.Edit)->Text());
  }

  void Show(const TRadioPairHolds& h, const TStoredSetting& stored) const {
    if (Number(stored) != 0) {
      (Form.*h.OnNonzero)->SetChecked(true);
      if (h.AfterNonzero) (Form.*h.AfterNonzero)();
    } else {
      (Form.*h.OnZero)->SetChecked(true);
    }
  }
  std::optional<TStoredSetting> Current(const TRadioPairHolds& h) const { return (Form.*h.OnZero)->Checked() ? 0 : 1; }

  // The timer starts or stops through the window, so that the captions follow it.
  void Show(const TTimerHolds&, const TStoredSetting& stored) const { Form.SetTimerRunning(Number(stored) != 0); }
  std::optional<TStoredSetting> Current(const TTimerHolds& h) const { return (Form.*h.Timer)->Enabled() ? 1 : 0; }

  void Show(const TCurrentPictureHolds& h, const TStoredSetting& stored) const {
    Form.*h.Index = Form.IndexOfPicture(std::get<std::wstring>(stored));
  }
  std::optional<TStoredSetting> Current(const TCurrentPictureHolds& h) const {
    // With no current picture the stored one is kept.
    if (Form.PictureCount() > 0 && Form.*h.Index >= 0) return Form.PictureFile(Form.*h.Index).Wide();
    return std::nullopt;
  }
  void Fallback(const TCurrentPictureHolds& h) const { Form.*h.Index = -1; }

  // Every other holder falls back to the default.
  template <typename Holder>
  void Fallback(const Holder& h) const {
    Show(h, StoredDefault(Value));
  }
};

}  // namespace

void TFormMain::WriteDefaultSettings() {
  TRegIniFile registry;
  registry.CreateKey(kSettingsKey);
  registry.OpenKey(kSettingsKey, false);
  for (const TSettingValue& value : kSettingValues) WriteStored(registry, value, StoredDefault(value));
}

void TFormMain::LoadSettings() {
  TRegIniFile registry;
  registry.OpenKey(kSettingsKey, false);
  for (const TSettingValue& value : kSettingValues) {
    const THolderAccess holder{*this, value};
    std::visit(
        [&](const auto& h) {
          ReadSetting([&] { holder.Show(h, ReadStored(registry, value)); }, [&] { holder.Fallback(h); });
        },
        value.Holder);
  }
}

void TFormMain::SaveSettings() {
  // Nothing is caught: the first failure stops the writing and the close sequence with it.
  TRegIniFile registry;
  registry.OpenKey(kSettingsKey, false);
  for (const TSettingValue& value : kSettingValues) {
    const THolderAccess holder{*this, value};
    if (const std::optional<TStoredSetting> stored =
            std::visit([&](const auto& h) { return holder.Current(h); }, value.Holder))
      WriteStored(registry, value, *stored);
  }
}
