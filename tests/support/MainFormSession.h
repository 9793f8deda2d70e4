#pragma once
// Builds the main window in the test program as the program does (the start sequence runs in
// Application.CreateForm), and destroys it at the end of the scope. The test program's folder
// is the program directory: write its "korvex.ini" there first (WriteListFile).

#include <string>

#include "support/FormSession.h"
#include "ui/main/FormMain.h"

class MainFormSession : public FormSession<TFormMain> {
public:
  MainFormSession() : FormSession(FormMain) {}

  // The list file of the program directory.
  static std::string ListFilePath();
};

// The list file of the program directory, written (and the copy that the profile functions
// keep of it dropped, so that they see the new text at once), read (empty when there is none)
// and removed.
void WriteListFile(const std::string& content);
std::string ReadListFile();
void RemoveListFile();
