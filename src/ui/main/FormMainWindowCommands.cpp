// The window's own commands: the handlers that show, hide or close the window, show the help
// or pass a menu command on. The tray menu still works while the About box is showing
// modally, so two of them look at its state; it works too while a box of the start is open,
// before the About box exists.

#include <windows.h>

#include "ui/about/AboutBox.h"
#include "ui/main/FormMain.h"
#include "win/controls/Menus.h"
#include "win/controls/SpeedButton.h"
#include "win/window/Application.h"

void TFormMain::MenuSetupClick(TObject*) {
  // Closing a modal box only ends its showing: its loop returns once this handler has.
  if (AboutBox && AboutBox->Modal()) AboutBox->Close();
  SetWindowState(wsNormal);
  Show();
  BringToFront();
}

void TFormMain::MenuAboutClick(TObject*) {
  if (!AboutBox || AboutBox->Modal()) return;
  AboutBox->ShowModal();
}

// The help button shows the help file's contents. The application object picks the file
// (the settings window's own while it was the last to have the focus, else the full path);
// F1 in the settings window asks for its help context through the form.
void TFormMain::ButtonHelpClick(TObject*) { Application.HelpCommand(HELP_FINDER, 0); }

void TFormMain::MenuHelpClick(TObject*) { ButtonHelp->Click(); }

void TFormMain::MenuStartStopClick(TObject*) { ButtonStartStop->Click(); }

// Closing the main window runs its close query (the close sequence) and ends the program.
void TFormMain::MenuExitClick(TObject*) { Close(); }

// The program keeps running in the tray; nothing is saved.
void TFormMain::ButtonCloseClick(TObject*) { Hide(); }

void TFormMain::ListViewPicturesContextPopup(TObject*, POINT ScreenPoint) {
  PopupMenuPicture->Popup(ScreenPoint.x, ScreenPoint.y);
}
