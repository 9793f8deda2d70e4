// The baseline of the long-list benchmark: the least a program does to show a picture list in
// a list view. It reads the list file beside it in one go, fills a report list view of three
// columns (name, mode, folder) with its drawing held, waits for messages with its window
// hidden, and at a close message writes the rows back to the file and ends.

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "BaselineColumns.h"

namespace {

// The index is the digit after the equals sign in the list file: Fill turns 1 into "tile", and
// Rows searches these texts to turn "tile" back into 1. The order must therefore match the file,
// and no two texts may be equal.
const char* const kModeTexts[] = {"centre", "tile", "stretch"};

std::string ListFilePath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text = path;
  return text.substr(0, text.find_last_of('\\') + 1) + "korvex.ini";
}

// A file that cannot be opened gives an empty string, so the list simply starts without rows.
std::string ReadAll(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  // Cut to what was really read, so that no zero bytes of the prepared buffer reach the parser.
  bytes.resize(read);
  return bytes;
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file, so a shorter list leaves no old rows behind its end.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

HWND gList = nullptr;

void Fill(const std::string& text) {
  SendMessageA(gList, WM_SETREDRAW, FALSE, 0);
  size_t start = 0;
  bool inFiles = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // For a last line without a newline, `end` is the text's size, and this step past it ends the
    // loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '[') {
      // Any other section heading turns this off again, so rows count only under [Files].
      inFiles = line == "[Files]";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inFiles || equals == std::string::npos) continue;
    const std::string path = line.substr(0, equals);
    // With nothing after the equals sign, the string's closing zero is read here. That gives -48,
    // which falls outside 0 to 2 and is shown as "stretch" below.
    const int mode = line[equals + 1] - '0';
    const size_t slash = path.find_last_of('\\');
    std::string name = path.substr(slash + 1), folder = path.substr(0, slash);
    LVITEMA row{};
    row.mask = LVIF_TEXT;
    row.iItem = ListView_GetItemCount(gList);
    row.pszText = name.data();
    const int index = ListView_InsertItem(gList, &row);
    ListView_SetItemText(gList, index, 1, const_cast<char*>(kModeTexts[mode >= 0 && mode < 3 ? mode : 2]));
    ListView_SetItemText(gList, index, 2, folder.data());
  }
  SendMessageA(gList, WM_SETREDRAW, TRUE, 0);
}

// Undoes what Fill did: folder, name and mode text become one line again, as "C:\Pictures\Folder
// 0", "picture 4.jpg" and "tile" give "C:\Pictures\Folder 0\picture 4.jpg=1". ListBench compares
// the file byte for byte after the close, so the line ends and the section line must stay as they
// are.
std::string Rows() {
  std::string text = "[Files]\r\n";
  char name[MAX_PATH], mode[32], folder[MAX_PATH];
  const int count = ListView_GetItemCount(gList);
  for (int i = 0; i < count; ++i) {
    ListView_GetItemText(gList, i, 0, name, sizeof(name));
    ListView_GetItemText(gList, i, 1, mode, sizeof(mode));
    ListView_GetItemText(gList, i, 2, folder, sizeof(folder));
    int number = 2;
    for (int m = 0; m < 3; ++m)
      if (lstrcmpA(mode, kModeTexts[m]) == 0) number = m;
    text += std::string(folder) + "\\" + name + "=" + std::to_string(number) + "\r\n";
  }
  return text;
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      // The rows are read from the control itself, so this has to come before DestroyWindow, which
      // destroys the child list as well.
      WriteAll(ListFilePath(), Rows());
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&classes);
  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  // ListBench finds the window by this class name.
  wc.lpszClassName = "ListBaseline";
  RegisterClassA(&wc);
  HWND window = CreateWindowA(wc.lpszClassName, "Baseline", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                              instance, nullptr);
  gList = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 8,
                          8, 420, 200, window, nullptr, instance, nullptr);
  AddBaselineColumns(gList, 120);
  // Filling before the message loop makes it part of the start: the program waits for input only
  // once all rows are in.
  Fill(ReadAll(ListFilePath()));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
