#include "support/HelpViewerWindow.h"

#include <commctrl.h>

#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "win/system/Handles.h"

namespace {

HWND ContentsTreeOf(HWND viewer) {
  HWND tree = nullptr;
  EnumChildWindows(
      viewer,
      [](HWND child, LPARAM param) WINAPI -> BOOL {
        if (!IsWindowOfClass(child, WC_TREEVIEWA)) return TRUE;
        *reinterpret_cast<HWND*>(param) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&tree));
  return tree;
}

// Memory in the tree's process for one item and its text: a message that carries a pointer
// is not carried across processes by the system.
class RemoteItem {
public:
  explicit RemoteItem(HWND tree) {
    DWORD process = 0;
    GetWindowThreadProcessId(tree, &process);
    FProcess.Reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process));
    if (FProcess)
      FMemory = VirtualAllocEx(FProcess.Get(), nullptr, sizeof(TVITEMA) + kTextSize, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteItem() {
    if (FMemory) VirtualFreeEx(FProcess.Get(), FMemory, 0, MEM_RELEASE);
  }
  RemoteItem(const RemoteItem&) = delete;
  RemoteItem& operator=(const RemoteItem&) = delete;

  std::string TextOf(HWND tree, HTREEITEM item) {
    if (!FMemory || !item) return "";
    char* remoteText = static_cast<char*>(FMemory) + sizeof(TVITEMA);
    TVITEMA request{};
    request.mask = TVIF_TEXT | TVIF_HANDLE;
    request.hItem = item;
    request.pszText = remoteText;
    request.cchTextMax = kTextSize;
    const char empty[1] = {};
    if (!WriteProcessMemory(FProcess.Get(), FMemory, &request, sizeof(request), nullptr) ||
        !WriteProcessMemory(FProcess.Get(), remoteText, empty, sizeof(empty), nullptr))
      return "";
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(FMemory), SMTO_ABORTIFHUNG, 5000,
                             &ignored))
      return "";
    char text[kTextSize] = {};
    if (!ReadProcessMemory(FProcess.Get(), remoteText, text, sizeof(text) - 1, nullptr)) return "";
    return text;
  }

private:
  static constexpr int kTextSize = 512;
  UniqueKernelHandle FProcess;
  void* FMemory = nullptr;
};

HTREEITEM TreeItem(HWND tree, WPARAM which, HTREEITEM from = nullptr) {
  DWORD_PTR item = 0;
  SendMessageTimeoutA(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from), SMTO_ABORTIFHUNG, 5000, &item);
  return reinterpret_cast<HTREEITEM>(item);
}

}  // namespace

HWND HelpViewerOf(DWORD process) {
  return FirstTopLevelWindow([&](HWND window) {
    return ProcessOfWindow(window) == process && IsWindowOfClass(window, "HH Parent") && IsWindowVisible(window);
  });
}

std::vector<std::string> ContentsTopics(HWND viewer) {
  std::vector<std::string> topics;
  HWND tree = ContentsTreeOf(viewer);
  if (!tree) return topics;
  RemoteItem item(tree);
  for (HTREEITEM node = TreeItem(tree, TVGN_ROOT); node; node = TreeItem(tree, TVGN_NEXT, node))
    topics.push_back(item.TextOf(tree, node));
  return topics;
}

std::vector<std::string> HelpPagesOpened() {
  const std::string trace = TestOutputSoFar();
  // navigate_url navigating to L"mk:@MSITStore:C:\\folder\\korvex.chm::/index.htm"
  const std::string navigation = "navigating to L\"mk:@MSITStore:";
  std::vector<std::string> pages;
  for (size_t at = trace.find(navigation); at != std::string::npos; at = trace.find(navigation, at + 1)) {
    const size_t end = trace.find('"', at + navigation.size());
    const size_t page = trace.find("::", at + navigation.size());
    if (end != std::string::npos && page != std::string::npos && page < end)
      pages.push_back(trace.substr(page + 2, end - page - 2));
  }
  return pages;
}

std::string BuiltHelpFile() { return WindowsPathOf(EnvironmentValue("KORVEX_HELP_FILE")); }
