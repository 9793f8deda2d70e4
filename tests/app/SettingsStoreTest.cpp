// The settings in the registry, read into the window's controls at start and written back.

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "base/Exceptions.h"
#include "support/FormMainProbe.h"
#include "support/MainFormSession.h"
#include "support/ProgramPlaces.h"
#include "support/StoredSettings.h"
#include "support/WineTestSupport.h"
#include "ui/main/FormMain.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Menus.h"
#include "win/controls/SpeedButton.h"
#include "win/controls/SpinEdit.h"
#include "win/system/Registry.h"
#include "win/window/Timer.h"

namespace {

// What the window shows of the settings.
struct Shown {
  bool Preview, Running;
  // Running is taken from the change timer and the two captions from the button and the menu item,
  // so a window whose timer and captions disagree fails the comparison. The three fields stay
  // text, which keeps "-5" or an empty field distinct.
  std::string StartStop, MenuStartStop, Hour, Minute, Second;
  bool Random, ChangePic, StartWithWindows, ChangeAtStart;
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this operator through the namespace of Shown and prints both sides of a failed
// EXPECT_EQ with it.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "preview " << s.Preview << ", running " << s.Running << " '" << s.StartStop << "'/'" << s.MenuStartStop
             << "', fields '" << s.Hour << "' '" << s.Minute << "' '" << s.Second << "', random " << s.Random
             << ", change pic " << s.ChangePic << ", start " << s.StartWithWindows << ", change at start "
             << s.ChangeAtStart;
}

// Each pair of radio buttons is reduced to one bool, so the pair is first checked to have exactly
// one button set. The returned list is positional: it must follow the member order of Shown, and
// two swapped bools would still compile.
Shown ShownBy(TFormMain& form) {
  EXPECT_NE(form.RadioButtonSeq->Checked(), form.RadioButtonRandom->Checked());
  EXPECT_NE(form.RadioButtonShowWin->Checked(), form.RadioButtonChangePic->Checked());
  return {form.CheckBoxPreview->Checked(),
          form.ChangeTimer->Enabled(),
          form.ButtonStartStop->Caption(),
          form.MenuStartStop->Caption(),
          form.EditHour->Text(),
          form.EditMin->Text(),
          form.EditSec->Text(),
          form.RadioButtonRandom->Checked(),
          form.RadioButtonChangePic->Checked(),
          form.CheckBoxStart->Checked(),
          form.CheckBoxChange->Checked()};
}

const Shown kDefaults = {true, false, "Старт", "Старт", "0", "30", "0", false, false, false, false};

// Each test starts with neither registry key nor list file. A test stores what it needs first,
// then calls Start(), since the window reads its settings as it starts.
class SettingsStoreTest : public testing::Test {
protected:
  void SetUp() override {
    DeleteSolvantaKey();
    RemoveListFile();
  }
  // The session ends first, so that nothing it may still write while closing outlives the two
  // deletions.
  void TearDown() override {
    FSession.reset();
    RemoveListFile();
    DeleteSolvantaKey();
  }
  // The new session is built before the assignment destroys an old one. A test that starts twice
  // therefore resets FSession itself, or two windows would exist at once. The returned reference
  // dies with the session.
  TFormMain& Start() {
    FSession = std::make_unique<MainFormSession>();
    return FSession->Form();
  }
  // A value that is missing or of another type gives nullopt, which differs from every expected
  // number, so the test reports a mismatch instead of ending in an exception.
  static std::optional<int> StoredInteger(const std::string& name) {
    TRegistry registry;
    registry.OpenKey(kKorvexKey, false);
    try {
      return registry.ReadInteger(name);
    } catch (const ERegistryException&) {
      return std::nullopt;
    }
  }
  static std::string StoredString(const std::string& name) {
    TRegistry registry;
    registry.OpenKey(kKorvexKey, false);
    return registry.ReadString(name);
  }

  std::unique_ptr<MainFormSession> FSession;
};

}  // namespace

TEST_F(SettingsStoreTest, FirstStartWritesTheDefaultsAndShowsThem) {
  TFormMain& form = Start();
  EXPECT_EQ(ShownBy(form), kDefaults);
  // 30 minutes * 60 * 1000 = 1800000 ms.
  EXPECT_EQ(form.ChangeTimer->Interval(), 1800000u);
  EXPECT_FALSE(form.ButtonApply->Enabled());
  EXPECT_EQ(FormMainProbe::CurrentIndex(form), -1);
  EXPECT_EQ(StoredInteger("Minute"), 30);
}

// Timer 7, CycleMode 5, LeftButton 2 and OnStart 3 all show as set: a flag need not be exactly 1.
TEST_F(SettingsStoreTest, ReadsEveryValueIntoItsControl) {
  StoreSettings({{"ViewWall", 0},
                 {"Timer", 7},
                 {"Hour", 100},
                 {"Minute", -5},
                 {"Second", 59},
                 {"CycleMode", 5},
                 {"LeftButton", 2},
                 {"OnStart", 3},
                 {"Loading", 1}});
  // Taken before the start, so a seed drawn during it cannot come from an earlier time.
  SYSTEMTIME before;
  GetSystemTime(&before);
  TFormMain& form = Start();
  // Out of the fields' ranges, and used so by the interval: (100 h - 5 min + 59 s).
  const Shown expected = {false, true, "Стоп", "Стоп", "100", "-5", "59", true, true, true, true};
  EXPECT_EQ(ShownBy(form), expected);
  // 360000 - 300 + 59 = 359759 s, so 359759000 ms.
  EXPECT_EQ(form.ChangeTimer->Interval(), (100u * 3600 - 5 * 60 + 59) * 1000);
  EXPECT_FALSE(form.ButtonApply->Enabled()) << "the start sequence disables it after loading";
  // Random order reseeds the generator from the time of day.
  const std::uint32_t earliest =
      TRandomGenerator::SeedFromTime(before.wHour, before.wMinute, before.wSecond, before.wMilliseconds);
  // Late in the day the check is skipped, as a start that passes midnight would seed from a
  // smaller time.
  if (earliest < 86000000u) {
    EXPECT_GE(FormMainProbe::Random(form).State(), earliest);
  }
}

TEST_F(SettingsStoreTest, EachBadValueFallsBackOnItsOwn) {
  {
    TRegistry registry;
    registry.OpenKey(kKorvexKey, true);
    registry.WriteString("Hour", "5");  // not a number value
    registry.WriteString("ViewWall", "1");
    registry.WriteString("Timer", "1");
    registry.WriteString("CycleMode", "1");
    registry.WriteString("LeftButton", "1");
    registry.WriteString("OnStart", "1");
    registry.WriteString("Loading", "1");
    // The one number of the right type: its 15 must appear among the fallbacks.
    registry.WriteInteger("Second", 15);
    registry.WriteInteger("WallNumber", 3);  // not a string
    // "Minute" missing.
  }
  TFormMain& form = Start();
  // Hour shows 0, not the 5 stored as a string, and the missing Minute shows 30.
  const Shown expected = {false, false, "Старт", "Старт", "0", "30", "15", false, false, false, false};
  EXPECT_EQ(ShownBy(form), expected);
  EXPECT_EQ(FormMainProbe::CurrentIndex(form), -1);
}

TEST_F(SettingsStoreTest, MissingKeyReadsEveryFallback) {
  // The key goes away after the defaults were written and before they are read: only the
  // fallbacks can be read then (the key is created again, so remove it just before loading).
  TFormMain& form = Start();
  DeleteSolvantaKey();
  form.LoadSettings();
  // This differs from kDefaults only in the preview: the first start writes it as on, but a
  // missing ViewWall reads as off.
  const Shown expected = {false, false, "Старт", "Старт", "0", "30", "0", false, false, false, false};
  EXPECT_EQ(ShownBy(form), expected);
}

TEST_F(SettingsStoreTest, SavesEveryControl) {
  TFormMain& form = Start();
  form.CheckBoxPreview->SetChecked(false);
  form.ButtonStartStop->Click();
  form.EditHour->SetText("-3");  // typed, never applied
  form.EditMin->SetText("200");
  // The sign is accepted by the conversion and lost in the store: 8 is saved, and the next start
  // shows "8".
  form.EditSec->SetText("+8");
  form.RadioButtonRandom->SetChecked(true);
  form.RadioButtonChangePic->SetChecked(true);
  form.CheckBoxStart->SetChecked(true);
  form.CheckBoxChange->SetChecked(true);
  form.SaveSettings();
  const std::map<std::string, int> expected = {{"ViewWall", 0},   {"Timer", 1},   {"Hour", -3},
                                               {"Minute", 200},   {"Second", 8},  {"CycleMode", 1},
                                               {"LeftButton", 1}, {"OnStart", 1}, {"Loading", 1}};
  for (const auto& [name, value] : expected) EXPECT_EQ(StoredInteger(name), value) << name;
  form.ButtonStartStop->Click();

  // The next start shows them again, the negative hour too, and runs on their interval.
  FSession.reset();
  TFormMain& again = Start();
  const Shown shown = {false, true, "Стоп", "Стоп", "-3", "200", "8", true, true, true, true};
  EXPECT_EQ(ShownBy(again), shown);
  // -10800 + 12000 + 8 = 1208 s, so 1208000 ms. The sum is positive before it turns unsigned.
  EXPECT_EQ(again.ChangeTimer->Interval(), (-3 * 3600 + 200 * 60 + 8) * 1000u);
  again.ButtonStartStop->Click();
}

TEST_F(SettingsStoreTest, CurrentPictureIsStoredOnlyWhenThereIsOne) {
  {
    TRegistry registry;
    registry.OpenKey(kKorvexKey, true);
    registry.WriteString("WallNumber", "D:\\kept.bmp");
  }
  // Without a list file there is no current row, so the save must leave the stored path alone.
  TFormMain& empty = Start();
  empty.SaveSettings();
  EXPECT_EQ(StoredString("WallNumber"), "D:\\kept.bmp");
  FSession.reset();

  WriteListFile("[Files]\r\nC:\\Pics\\z.jpg=0\r\nC:\\Pics\\a.jpg=1\r\n");
  TFormMain& form = Start();
  // Rows keep the order of the file, so index 1 is a.jpg; a sorted list would store z.jpg here.
  FormMainProbe::CurrentIndex(form) = 1;
  form.SaveSettings();
  EXPECT_EQ(StoredString("WallNumber"), "C:\\Pics\\a.jpg");
  FSession.reset();

  // Read back: the stored path names the current row again, whatever its case.
  {
    TRegistry registry;
    registry.OpenKey(kKorvexKey, true);
    registry.WriteString("WallNumber", "c:\\PICS\\A.JPG");
  }
  EXPECT_EQ(FormMainProbe::CurrentIndex(Start()), 1);
}

TEST_F(SettingsStoreTest, FieldThatIsNotANumberStopsTheSaveAtItsValue) {
  TFormMain& form = Start();
  // Stored after the start, so the controls still hold 0, 30 and an unchecked box. Any of these
  // three values being overwritten would show.
  StoreSettings({{"Hour", 4}, {"Minute", 5}, {"Loading", 1}});
  form.ButtonStartStop->Click();
  form.CheckBoxPreview->SetChecked(false);
  form.EditHour->SetText("");
  try {
    form.SaveSettings();
    ADD_FAILURE() << "the save went through";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'' is not a valid integer value");
  }
  form.ButtonStartStop->Click();
  // ViewWall and Timer are written before Hour is converted, so they hold the new state. Hour and
  // the values after it keep 4, 5 and 1.
  EXPECT_EQ(StoredInteger("ViewWall"), 0);
  EXPECT_EQ(StoredInteger("Timer"), 1);
  EXPECT_EQ(StoredInteger("Hour"), 4);
  EXPECT_EQ(StoredInteger("Minute"), 5);
  EXPECT_EQ(StoredInteger("Loading"), 1);
}
