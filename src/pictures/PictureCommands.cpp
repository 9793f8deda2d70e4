// The commands that edit the picture list. Placeholders until the list commands are built.

#include "ui/main/FormMain.h"

// Click handlers of the main form for the picture list, each with an empty body: calling one
// changes no row, path, selection or file. The sender and the clicked column stay unnamed because
// nothing reads them.
void TFormMain::ButtonLoadPictureClick(TObject*) {}
void TFormMain::ButtonDeletePictureClick(TObject*) {}
void TFormMain::ButtonClearPictureClick(TObject*) {}
void TFormMain::MenuSelectAllClick(TObject*) {}
void TFormMain::MenuDeselectAllClick(TObject*) {}
void TFormMain::MenuSubItemCenterClick(TObject*) {}
void TFormMain::MenuSubItemTileClick(TObject*) {}
void TFormMain::MenuSubItemStratchClick(TObject*) {}
void TFormMain::ListViewPicturesColumnClick(TObject*, TListColumn*) {}
void TFormMain::MenuPictureDeleteClick(TObject*) {}
void TFormMain::MenuPictureAddClick(TObject*) {}
void TFormMain::MenuPictureClearAllClick(TObject*) {}
void TFormMain::MenuPictureSetCurrentAsWPClick(TObject*) {}
