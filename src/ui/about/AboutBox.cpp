// The About box's window description and its three link handlers.

#include "ui/about/AboutBox.h"

#include <shellapi.h>

#include <cstring>

#include "base/Exceptions.h"
#include "ui/WindowLayout.h"
#include "win/controls/Button.h"
#include "win/controls/Image.h"
#include "win/controls/Panel.h"
#include "win/graphics/Bitmap.h"
#include "win/window/Application.h"

TAboutBox* AboutBox = nullptr;

namespace {
const char kHomePage[] = "http://www.example.com/tapestrel/";
const char kSecondPage[] = "http://tapestrel.example.org/";
const char kEMail[] = "support@example.com";

// The shell opens the address with the user's browser or mail program; what it answers is
// not looked at, and the box stays open.
void OpenInShell(const std::string& target) {
  // The shell may hand the address to a handler of its own through COM.
  Application.UseCom();
  ShellExecuteA(Application.Handle(), "open", target.c_str(), "", nullptr, SW_SHOWNORMAL);
}
// The product picture of the program's resources drawn for this screen (60 pixels wide at 96
// pixels per inch), 24 bits per pixel as drawn.
std::unique_ptr<TBitmap> ProductPicture() {
  const std::string name = PictureResourceForScreen(Application.Instance(), "PRODUCTPICTURE", RT_BITMAP, 60);
  UniqueHBitmap resource(
      static_cast<HBITMAP>(LoadImageA(Application.Instance(), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  DIBSECTION dib{};
  if (!resource || GetObjectA(resource.Get(), sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 24)
    throw EInvalidGraphic("Resource PRODUCTPICTURE not found");
  const int width = dib.dsBm.bmWidth;
  const int height = dib.dsBm.bmHeight;
  auto picture = std::make_unique<TBitmap>();
  picture->SetDibSize(width, height, 24);
  const auto* rows = static_cast<const uint8_t*>(dib.dsBm.bmBits);
  const bool bottomUp = dib.dsBmih.biHeight > 0;
  for (int row = 0; row < height; ++row) {
    const int stored = bottomUp ? height - 1 - row : row;
    std::memcpy(picture->ScanLine(row), rows + static_cast<ptrdiff_t>(stored) * dib.dsBm.bmWidthBytes,
                static_cast<size_t>(width) * 3);
  }
  return picture;
}

// A label in the link colour, underlined, with the hand cursor; a click runs `onClick`.
TLabel* PlaceLink(TAboutBox& box, TWinControl& parent, const char* name, int left, int top, const char* caption,
                  TNotifyEvent onClick) {
  TLabel* link = PlaceLabel(box, parent, name, left, top, caption);
  link->SetFontColor(clBlue);
  link->SetFontStyle(fsUnderline);
  link->SetCursor(crHandPoint);
  link->OnClick = std::move(onClick);
  return link;
}

}  // namespace

TAboutBox::~TAboutBox() {
  if (AboutBox == this) AboutBox = nullptr;
}

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner, "TAboutBox") {
  SetCaption("О программе");
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  SetClientSize(ScaledToScreen(298), ScaledToScreen(213));
}

void TAboutBox::CreateComponents() {
  Panel1 = Place<TPanel>(*this, *this, "Panel1", {8, 8, 281, 161});
  Panel1->SetBevelInner(bvRaised);
  Panel1->SetBevelOuter(bvLowered);
  Panel1->SetParentColor(true);
  Panel1->SetTabOrder(0);

  ProgramIcon = Place<TImage>(*this, *Panel1, "ProgramIcon", {8, 8, 60, 39});
  ProgramIcon->Picture().SetGraphic(ProductPicture());

  ProductName = PlaceLabel(*this, *Panel1, "ProductName", 96, 16, "Solvanta' Tapestrel");
  Version = PlaceLabel(*this, *Panel1, "Version", 96, 40, "Версия 2.51 Build 30-nov-2000");
  Copyright = PlaceLabel(*this, *Panel1, "Copyright", 8, 64, "Автор: команда Solvanta, 2000");
  LabelWWW = PlaceLink(*this, *Panel1, "LabelWWW", 8, 88, kHomePage, Bind(this, &TAboutBox::LabelWWWClick));
  LabelWWW->SetTransparent(false);
  LabelWWW->SetColor(clBtnFace);
  Label1WWW2 = PlaceLink(*this, *Panel1, "Label1WWW2", 8, 112, kSecondPage, Bind(this, &TAboutBox::Label1WWW2Click));
  LabelEMail = PlaceLink(*this, *Panel1, "LabelEMail", 8, 136, kEMail, Bind(this, &TAboutBox::LabelEMailClick));

  OKButton = Place<TButton>(*this, *this, "OKButton", {111, 180, 75, 25});
  OKButton->SetCaption("OK");
  OKButton->SetDefault(true);
  OKButton->ModalResult = mrOk;
  OKButton->SetTabOrder(1);
}

void TAboutBox::LabelWWWClick(TObject*) { OpenInShell(kHomePage); }
void TAboutBox::Label1WWW2Click(TObject*) { OpenInShell(kSecondPage); }
void TAboutBox::LabelEMailClick(TObject*) { OpenInShell(std::string("mailto:") + kEMail); }
