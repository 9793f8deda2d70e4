#include "win/dialogs/SelectionBuffer.h"

#include <algorithm>

namespace {
// Room for a few hundred long file names; a larger choice makes the buffer grow while the
// user selects.
constexpr size_t kInitialBufferSize = 64 * 1024;
}  // namespace

void TSelectionBuffer::Reset(const std::wstring& initial) {
  FBuffer.assign(std::max(kInitialBufferSize, initial.size() + 1), L'\0');
  std::copy(initial.begin(), initial.end(), FBuffer.begin());
}

bool TSelectionBuffer::MakeRoomForSelection(HWND dialog, OPENFILENAMEW& ofn) {
  // The chosen names come back as the folder and each name: never longer than the folder
  // and the names as the name field shows them, quoted.
  const LRESULT typedNames = SendMessageW(dialog, CDM_GETSPEC, 0, 0);
  const LRESULT folder = SendMessageW(dialog, CDM_GETFOLDERPATH, 0, 0);
  if (typedNames < 0 || folder < 0) return false;
  const size_t needed = static_cast<size_t>(typedNames) + static_cast<size_t>(folder) + 2;
  if (needed <= ofn.nMaxFile) return false;
  std::vector<wchar_t> larger(needed * 2, L'\0');
  // The old buffer stays alive until the dialog is closed, in case it is still read.
  FReplaced.push_back(std::move(FBuffer));
  FBuffer = std::move(larger);
  ofn.lpstrFile = FBuffer.data();
  ofn.nMaxFile = static_cast<DWORD>(FBuffer.size());
  return true;
}
