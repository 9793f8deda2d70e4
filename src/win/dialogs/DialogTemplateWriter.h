#pragma once
// A dialog template in memory, written word by word: the header of a dialog, then its items.

#include <windows.h>

#include <vector>

#include "win/system/Handles.h"

class TDialogTemplateWriter {
public:
  void Word(WORD value) { FWords.push_back(value); }
  void Dword(DWORD value);
  // A text of UTF-16 words with its closing zero.
  void Text(const wchar_t* text);
  // An item of the static control class, of no text and no creation data.
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id);
  // The template as the system takes it: fixed global memory.
  UniqueHGlobal Memory() const;

private:
  void AlignDword();

  std::vector<WORD> FWords;
};
