// The program entry: the application object, the main window, the About box, the loop.
// The command line is not read.

#include <windows.h>

#include "ui/about/AboutBox.h"
#include "ui/main/FormMain.h"
#include "win/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application.Initialize();
  Application.SetTitle("Solvanta' Tapestrel");
  Application.CreateForm(FormMain);
  Application.CreateForm(AboutBox);
  Application.ShowMainForm = false;
  Application.Run();
  Application.DestroyForms();
  return 0;
}
