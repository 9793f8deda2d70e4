#include "win/dialogs/DialogTemplateWriter.h"

#include <cstring>

#include "base/Exceptions.h"

void TDialogTemplateWriter::Dword(DWORD value) {
  Word(LOWORD(value));
  Word(HIWORD(value));
}

void TDialogTemplateWriter::Text(const wchar_t* text) {
  do Word(static_cast<WORD>(*text));
  while (*text++);
}

void TDialogTemplateWriter::AlignDword() {
  if (FWords.size() % 2) Word(0);
}

void TDialogTemplateWriter::Item(DWORD style, short x, short y, short cx, short cy, WORD id) {
  AlignDword();
  Dword(style);
  Dword(0);
  for (short value : {x, y, cx, cy}) Word(static_cast<WORD>(value));
  Word(id);
  Word(0xFFFF);
  Word(0x0082);  // the static control class
  Text(L"");
  Word(0);  // no creation data
}

UniqueHGlobal TDialogTemplateWriter::Memory() const {
  const size_t bytes = FWords.size() * sizeof(WORD);
  UniqueHGlobal memory(GlobalAlloc(GMEM_FIXED, bytes));
  if (!memory) throw EOutOfResources("Out of memory");
  std::memcpy(memory.Get(), FWords.data(), bytes);
  return memory;
}
