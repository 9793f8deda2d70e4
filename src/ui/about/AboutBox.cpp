// The About box's window description and its three link handlers.

#include "ui/about/AboutBox.h"

#include <shellapi.h>

#include "win/Application.h"
#include "win/ExtCtrls.h"
#include "win/Label.h"
#include "win/StdButton.h"

TAboutBox* AboutBox = nullptr;

namespace {
const char kHomePage[] = "http://www.example.com/tapestrel/";
const char kSecondPage[] = "http://tapestrel.example.org/";
const char kEMail[] = "support@example.com";

// The shell opens the address with the user's browser or mail program; what it answers is
// not looked at, and the box stays open.
void OpenInShell(const std::string& target) {
  ShellExecuteA(Application.Handle(), "open", target.c_str(), "", nullptr, SW_SHOWNORMAL);
}
}  // namespace

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner, "TAboutBox") {
  SetCaption("О программе");
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  SetClientSize(298, 213);
}

TLabel& TAboutBox::AddLabel(int left, int top, const std::string& caption) {
  auto& label = TComponent::Create<TLabel>(*this);
  label.SetParent(Panel1);
  label.SetBounds(left, top, 0, 0);
  label.SetCaption(caption);
  return label;
}

TLabel& TAboutBox::AddLink(int left, int top, const std::string& caption,
                           void (TAboutBox::*handler)(TObject*)) {
  TLabel& label = AddLabel(left, top, caption);
  label.SetFontColor(clBlue);
  label.SetFontStyle(fsUnderline);
  label.SetCursor(crHandPoint);
  label.OnClick = [this, handler](TObject* Sender) { (this->*handler)(Sender); };
  return label;
}

void TAboutBox::CreateComponents() {
  Panel1 = &TComponent::Create<TPanel>(*this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetBounds(8, 8, 281, 161);
  Panel1->SetBevelInner(bvRaised);
  Panel1->SetBevelOuter(bvLowered);
  Panel1->SetParentColor(true);
  Panel1->SetTabOrder(0);

  ProductName = &AddLabel(96, 16, "Solvanta' Tapestrel");
  ProductName->SetName("ProductName");
  Version = &AddLabel(96, 40, "Версия 2.51 Build 30-nov-2000");
  Version->SetName("Version");
  Copyright = &AddLabel(8, 64, "Автор: команда Solvanta, 2000");
  Copyright->SetName("Copyright");
  LabelWWW = &AddLink(8, 88, kHomePage, &TAboutBox::LabelWWWClick);
  LabelWWW->SetName("LabelWWW");
  LabelWWW->SetTransparent(false);
  LabelWWW->SetColor(clBtnFace);
  Label1WWW2 = &AddLink(8, 112, kSecondPage, &TAboutBox::Label1WWW2Click);
  Label1WWW2->SetName("Label1WWW2");
  LabelEMail = &AddLink(8, 136, kEMail, &TAboutBox::LabelEMailClick);
  LabelEMail->SetName("LabelEMail");

  OKButton = &TComponent::Create<TButton>(*this);
  OKButton->SetName("OKButton");
  OKButton->SetParent(this);
  OKButton->SetBounds(111, 180, 75, 25);
  OKButton->SetCaption("OK");
  OKButton->SetDefault(true);
  OKButton->ModalResult = mrOk;
  OKButton->SetTabOrder(1);
}

void TAboutBox::LabelWWWClick(TObject*) { OpenInShell(kHomePage); }
void TAboutBox::Label1WWW2Click(TObject*) { OpenInShell(kSecondPage); }
void TAboutBox::LabelEMailClick(TObject*) { OpenInShell(std::string("mailto:") + kEMail); }
