// The preview pane: the first selected row's picture scaled into Image1, its frame Panel1
// following Image1's size, and the picture's own size in LabelSize.

#include <exception>
#include <string>

#include "pictures/PreviewSize.h"
#include "ui/main/FormMain.h"
#include "win/controls/ButtonControls.h"
#include "win/controls/Image.h"
#include "win/controls/Label.h"
#include "win/controls/ListView.h"
#include "win/controls/Panel.h"
#include "win/window/ScreenDensity.h"

void TFormMain::CheckBoxPreviewClick(TObject*) {
  if (CheckBoxPreview->Checked())
    ShowPreview();
  else
    HidePreview();
}

// Works from the list's selection as it stands: with several rows selected the first in list
// order is shown, whichever row the event is about. A range selected at one key or click
// raises an event per row; the pane follows once, when they are all in.
void TFormMain::ListViewPicturesSelectItem(TObject*, TListItem*, bool) {
  if (FSelectionNoted) {  // one of many rows: the command refreshes once at its end
    *FSelectionNoted = true;
    return;
  }
  FSelectionFollowUp.Post();
}

void TFormMain::FollowSelection() {
  LabelSize->SetCaption("");
  if (ListViewPictures->SelCount() == 0) return;
  // The picture already shown is not read again for a selection that still starts with it.
  if (CheckBoxPreview->Checked()) ShowPane(false);
}

// The picture stays loaded and the sizes stay; Panel1 remains as an empty frame.
void TFormMain::HidePreview() {
  Image1->Hide();
  LabelSize->Hide();
}

void TFormMain::ShowPreview() { ShowPane(true); }

void TFormMain::ShowPane(bool readAgain) {
  Image1->Show();
  LabelSize->Show();
  if (ListViewPictures->SelCount() > 0) ShowSelectedPicture(readAgain);
}

void TFormMain::UpdatePreview() { ShowSelectedPicture(true); }

void TFormMain::ShowSelectedPicture(bool readAgain) {
  if (!Image1->Visible()) return;
  // A picture the preview cannot show is no error to the user: the pane keeps what it had.
  try {
    const TListItem* row = ListViewPictures->Selected();
    if (!row) return;
    TPicture& picture = Image1->Picture();
    // The box of the description, grown with the screen.
    const int boxWidth = ScaledToScreen(kPreviewBoxWidth);
    const int boxHeight = ScaledToScreen(kPreviewBoxHeight);
    const TFilePath file = PictureFile(row->Index());
    if (readAgain || file.Wide() != FPreviewPath) {
      // Nothing larger than the box is decoded or kept for a JPEG picture.
      picture.LoadPreviewFromFile(file, boxWidth, boxHeight);
      FPreviewPath = file.Wide();
    }
    const int width = picture.Width();
    const int height = picture.Height();
    const TPreviewSize shown = PreviewSizeOf(width, height, boxWidth, boxHeight);
    Image1->SetBounds(Image1->Left(), Image1->Top(), shown.Width, shown.Height);
    // The frame keeps the picture's margin on every side: 1 pixel at 96 pixels per inch.
    const int margin = Image1->Left();
    Panel1->SetBounds(Panel1->Left(), Panel1->Top(), shown.Width + 2 * margin, shown.Height + 2 * margin);
    LabelSize->SetCaption(PictureSizeText(width, height));
  } catch (const std::exception&) {
  }
}
