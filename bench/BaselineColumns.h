#pragma once
// The columns of the baseline list views, those of the program's list of pictures.

#include <windows.h>
#include <commctrl.h>

inline void AddBaselineColumns(HWND list, int width) {
  const char* captions[] = {"Picture", "Mode", "Path"};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(captions[i]);
    column.cx = width;
    column.iSubItem = i;
    ListView_InsertColumn(list, i, &column);
  }
}
