// The non-visual components of the window: timer, tray icon, picture open dialog, shortcut.

#include "ui/main/FormMain.h"
#include "ui/FastShellLink/FastShellLink.h"
#include "ui/WindowLayout.h"
#include "ui/upTrayIcon/upTrayIcon.h"
#include "win/Application.h"
#include "win/OpenPictureDialog.h"
#include "win/Timer.h"

void TFormMain::CreateNonVisualComponents() {
  // Stopped at one second until the settings and the start sequence set it up.
  ChangeTimer = &TComponent::Create<TTimer>(*this);
  ChangeTimer->SetName("ChangeTimer");
  ChangeTimer->SetEnabled(false);
  ChangeTimer->SetInterval(1000);
  ChangeTimer->OnTimer = Bind(this, &TFormMain::ChangeTimerTimer);

  // The tray icon: Active is set before the options, so that they hide the application window
  // at once; Loaded adds the icon.
  TrayIcon = &TComponent::Create<TupTrayIcon>(*this);
  TrayIcon->SetName("TrayIcon");
  TrayIcon->SetActive(true);
  TrayIcon->SetOptions({tioHideAppToTray, tioHideIconWhenRestored});
  // The notification area shows small icons: the image drawn for the system's small-icon size.
  TrayIcon->Icon()->LoadFromResourceName(Application.Instance(), "MAINICON", GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON));
  TrayIcon->SetHint("Solvanta' Tapestrel");
  TrayIcon->SetRightButtonMenu(PopupMenuMain);
  TrayIcon->SetOnDblClick(Bind(this, &TFormMain::TrayIconDblClick));

  OpenPictureDialog1 = &TComponent::Create<TOpenPictureDialog>(*this);
  OpenPictureDialog1->SetName("OpenPictureDialog1");
  OpenPictureDialog1->Options = ofHideReadOnly | ofAllowMultiSelect | ofEnableSizing;

  FastShellLink1 = &TComponent::Create<TFastShellLink>(*this);
  FastShellLink1->SetName("FastShellLink1");
  FastShellLink1->CreateIn().ShellFolder = sfStartup;
  FastShellLink1->CreateIn().CreatePath = true;
  FastShellLink1->LinkName = "My New ShellLink";
  FastShellLink1->RunAs = raNormal;
}
