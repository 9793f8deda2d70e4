// The program entry: the application object, the main window, the About box, the loop.
// The command line is not read.

#include <windows.h>

#include "ProgramNames.h"
#include "ui/about/AboutBox.h"
#include "ui/main/FormMain.h"
#include "win/system/GuardedCall.h"
#include "win/window/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application.Initialize();
  Application.SetTitle(kApplicationTitle);
  // A window that cannot be built is reported in the error box, and the program, which cannot
  // run without it, ends.
  const bool ran = GuardedCall([] {
    Application.CreateForm(FormMain);
    Application.CreateForm(AboutBox);
    Application.ShowMainForm = false;
    Application.Run();
  });
  Application.DestroyForms();
  return ran ? 0 : 1;
}
