#include "ui/about/AboutBox.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner, "TAboutBox") {
  SetCaption("О программе");
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  SetClientSize(298, 213);
}
