// The settings store: every setting but the picture list lives in one registry key.

#include "app/SettingsKey.h"
#include "ui/main/FormMain.h"
#include "win/Registry.h"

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

// Reading and writing the settings into the controls comes with the settings window.
void TFormMain::LoadSettings() {}
void TFormMain::SaveSettings() {}
