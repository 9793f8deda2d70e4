// The preview pane. Placeholders until the preview is built.

#include "ui/main/FormMain.h"

void TFormMain::CheckBoxPreviewClick(TObject*) {}
void TFormMain::ListViewPicturesSelectItem(TObject*, TListItem*, bool) {}
void TFormMain::HidePreview() {}
void TFormMain::ShowPreview() {}
void TFormMain::UpdatePreview() {}
