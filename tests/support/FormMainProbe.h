#pragma once
// Lets the tests read and set the main window's private state.

#include <string>

#include "ui/main/FormMain.h"

struct FormMainProbe {
  static int& CurrentIndex(TFormMain& form) { return form.FCurrentIndex; }
  static const std::string& WindowsDir(const TFormMain& form) { return form.FWindowsDir; }
  static const std::wstring& ProgramDir(const TFormMain& form) { return form.FProgramDir; }
  static TRandomGenerator& Random(TFormMain& form) { return form.FRandom; }
};
