#pragma once
// The About box: the product's picture, name and version, an author line and three links
// that hand a web page or an e-mail address to the shell.

#include <string>

#include "win/window/Form.h"

class TPanel;
class TImage;
class TLabel;
class TButton;

class TAboutBox : public TForm {
public:
  explicit TAboutBox(TComponent* AOwner);
  // The tray menu may still be used while the forms are destroyed: it finds no box then.
  ~TAboutBox() override;

  TPanel* Panel1 = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* Copyright = nullptr;
  TLabel* LabelWWW = nullptr;
  TLabel* Label1WWW2 = nullptr;
  TLabel* LabelEMail = nullptr;
  TButton* OKButton = nullptr;

  void LabelWWWClick(TObject* Sender);
  void Label1WWW2Click(TObject* Sender);
  void LabelEMailClick(TObject* Sender);

protected:
  void CreateComponents() override;
};

extern TAboutBox* AboutBox;
