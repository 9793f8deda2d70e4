// The non-visual components of the window: timer, tray icon, picture open dialog, shortcut.

#include "ui/main/FormMain.h"
#include "win/Dialogs.h"

void TFormMain::CreateNonVisualComponents() {
  OpenPictureDialog1 = &TComponent::Create<TOpenPictureDialog>(*this);
  OpenPictureDialog1->SetName("OpenPictureDialog1");
  OpenPictureDialog1->Options = ofHideReadOnly | ofAllowMultiSelect | ofEnableSizing;
}
