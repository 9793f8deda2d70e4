#pragma once
// Builds the main window in the test program as the program does (the start sequence runs in
// Application.CreateForm), and destroys it at the end of the scope. The test program's folder
// is the program directory: write its "korvex.ini" there first (ListFilePath()).

#include <string>

#include "ui/main/FormMain.h"

class MainFormSession {
public:
  MainFormSession();
  ~MainFormSession();
  MainFormSession(const MainFormSession&) = delete;
  MainFormSession& operator=(const MainFormSession&) = delete;

  TFormMain& Form() const { return *FormMain; }

  // The list file of the program directory, and a helper that writes one.
  static std::string ListFilePath();
  static void WriteListFile(const std::string& content);
  static void RemoveListFile();
};
