#include "support/DialogWatcher.h"

#include <algorithm>

#include "support/WineTestSupport.h"

namespace {

std::string WindowText(HWND window) {
  char text[4096];
  const int length = GetWindowTextA(window, text, sizeof(text));
  return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ClassOf(HWND window) {
  char name[256];
  const int length = GetClassNameA(window, name, sizeof(name));
  return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

LPCSTR IconKind(HICON icon) {
  for (LPCSTR kind : {IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK})
    if (icon && icon == LoadIconA(nullptr, kind)) return kind;
  return nullptr;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

DialogWatcher::DialogWatcher(std::string caption, int button, DWORD processId)
    : FCaption(std::move(caption)), FButton(button), FProcessId(processId) {
  FThread = std::thread([this] { Watch(); });
}

DialogWatcher::~DialogWatcher() {
  FStop = true;
  FThread.join();
}

std::vector<SeenDialog> DialogWatcher::Seen() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FSeen;
}

size_t DialogWatcher::Count() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FSeen.size();
}

bool DialogWatcher::WaitForCount(size_t count, std::chrono::milliseconds timeout) const {
  return PumpMessagesUntil([&] { return Count() >= count; }, timeout);
}

void DialogWatcher::Watch() {
  while (!FStop) {
    std::vector<HWND> dialogs;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&dialogs));
    for (HWND dialog : dialogs) {
      DWORD process = 0;
      GetWindowThreadProcessId(dialog, &process);
      if ((FProcessId != 0 && process != FProcessId) || ClassOf(dialog) != "#32770" || !IsWindowVisible(dialog)) continue;
      if (WindowText(dialog) != FCaption) continue;
      {
        std::lock_guard<std::mutex> lock(FLock);
        if (std::find(FAnswered.begin(), FAnswered.end(), dialog) != FAnswered.end()) continue;
      }
      SeenDialog seen;
      seen.Caption = FCaption;
      seen.Owner = GetWindow(dialog, GW_OWNER);
      std::vector<HWND> children;
      EnumChildWindows(dialog, CollectWindow, reinterpret_cast<LPARAM>(&children));
      for (HWND child : children) {
        const std::string cls = ClassOf(child);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if (cls == "Static") {
          if ((style & SS_TYPEMASK) == SS_ICON) {
            seen.Icon = IconKind(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
          } else if (seen.Text.empty()) {
            seen.Text = WindowText(child);
          }
        } else if (cls == "Button" && IsWindowVisible(child)) {
          seen.Buttons.push_back(WindowText(child));
        }
      }
      {
        std::lock_guard<std::mutex> lock(FLock);
        FAnswered.push_back(dialog);
        FSeen.push_back(seen);
      }
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(FButton, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, FButton)));
    }
    Sleep(10);
  }
}
