/*
 * Answers dialogs from a background thread, so a test can call code that blocks in a modal box.
 * The constructor announces the caption as expected and starts the thread. Each round of Watch
 * lists the top-level windows, records what a matching dialog shows, runs the optional action and
 * posts the button click. The records and the action are shared with the test's thread under
 * FLock. The destructor joins the thread before it withdraws the expectation.
 */
#include "support/DialogWatcher.h"

#include <algorithm>

#include "support/UnexpectedBoxes.h"
#include "support/WineTestSupport.h"

namespace {

// The colour bits of an icon, to recognise a system icon shown by another process.
std::string IconBits(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return std::string();
  std::string bits;
  BITMAP bitmap{};
  if (info.hbmColor && GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap)) {
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(header.bmiHeader);
    header.bmiHeader.biWidth = bitmap.bmWidth;
    header.bmiHeader.biHeight = bitmap.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    // At 32 bits a row needs no padding, so a 32 x 32 icon takes 32 * 32 * 4 = 4096 bytes.
    bits.resize(static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight * 4);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, info.hbmColor, 0, bitmap.bmHeight, bits.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
  }
  // GetIconInfo hands out copies of both bitmaps, which the caller must delete; otherwise each
  // look at an icon would leak them.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bits;
}

// Tries the handle first and then the pixels, since the same system icon may have another handle
// in another process. Empty bits never count as a match, or two unreadable icons would look equal.
// The result is a resource identifier to compare, not text to print.
LPCSTR IconKind(HICON icon) {
  if (!icon) return nullptr;
  const std::string shown = IconBits(icon);
  for (LPCSTR kind : {IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK}) {
    HICON system = LoadIconA(nullptr, kind);
    if (icon == system || (!shown.empty() && shown == IconBits(system))) return kind;
  }
  return nullptr;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

// Message boxes share the dialog class #32770 with other dialogs, so the caption and the process
// narrow the count.
int OpenErrorBoxesOf(DWORD processId) {
  struct Search {
    DWORD Process;
    int Count = 0;
    static BOOL CALLBACK Visit(HWND window, LPARAM param) {
      auto* search = reinterpret_cast<Search*>(param);
      DWORD process = 0;
      GetWindowThreadProcessId(window, &process);
      if (process == search->Process && IsWindowVisible(window) && ClassOf(window) == "#32770" &&
          TextOf(window) == "Solvanta' Tapestrel")
        ++search->Count;
      return TRUE;
    }
  } search{processId};
  EnumWindows(Search::Visit, reinterpret_cast<LPARAM>(&search));
  return search.Count;
}

// Sleeps without handling messages, so the release has to come from elsewhere than this thread's
// message queue. The condition is asked once more after the loop, so a release right at the bound
// still counts.
bool HoldOpenUntil(const std::function<bool()>& released, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!released() && std::chrono::steady_clock::now() < deadline) Sleep(10);
  return released();
}

DialogWatcher::DialogWatcher(std::string caption, int button, DWORD processId)
    : FCaption(std::move(caption)), FButton(button), FProcessId(processId) {
  ExpectBoxes(FCaption, FProcessId);
  FThread = std::thread([this] { Watch(); });
}

DialogWatcher::~DialogWatcher() {
  FStop = true;
  // Waits for the round in progress, including an action that is still running.
  FThread.join();
  ExpectNoMoreBoxes(FCaption, FProcessId);
}

std::vector<SeenDialog> DialogWatcher::Seen() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FSeen;
}

// The action runs on the watcher's thread, before the click is posted.
void DialogWatcher::SetBeforeAnswer(std::function<void(HWND dialog)> action) {
  std::lock_guard<std::mutex> lock(FLock);
  FBeforeAnswer = std::move(action);
}

size_t DialogWatcher::Count() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FSeen.size();
}

// A dialog is counted just before its click is posted, so reaching the count does not mean that
// the box has closed.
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
      // A process id of 0 accepts dialogs of any process.
      if ((FProcessId != 0 && process != FProcessId) || ClassOf(dialog) != "#32770" || !IsWindowVisible(dialog))
        continue;
      if (TextOf(dialog) != FCaption) continue;
      {
        std::lock_guard<std::mutex> lock(FLock);
        // A dialog can stay visible for some rounds after its click was posted; without this check
        // it would be recorded and clicked again.
        if (std::find(FAnswered.begin(), FAnswered.end(), dialog) != FAnswered.end()) continue;
      }
      SeenDialog seen;
      seen.Caption = FCaption;
      seen.Owner = GetWindow(dialog, GW_OWNER);
      if (seen.Owner) {
        seen.OwnerClass = ClassOf(seen.Owner);
        GetWindowThreadProcessId(seen.Owner, &seen.OwnerProcess);
      }
      std::vector<HWND> children;
      EnumChildWindows(dialog, CollectWindow, reinterpret_cast<LPARAM>(&children));
      for (HWND child : children) {
        const std::string cls = ClassOf(child);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if (cls == "Static") {
          // The icon and the message are both Static controls, told apart by style; the first
          // other one with text supplies the message.
          if ((style & SS_TYPEMASK) == SS_ICON) {
            seen.Icon = IconKind(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
          } else if (seen.Text.empty()) {
            seen.Text = TextOf(child);
          }
        } else if (cls == "Button" && IsWindowVisible(child)) {
          seen.Buttons.push_back(TextOf(child));
        }
      }
      std::function<void(HWND)> before;
      {
        std::lock_guard<std::mutex> lock(FLock);
        // Copied so that the action runs with the lock free: one that calls Seen or Count would
        // otherwise lock the same mutex twice on this thread.
        before = FBeforeAnswer;
      }
      if (before) before(dialog);
      {
        std::lock_guard<std::mutex> lock(FLock);
        // Recorded before the click, so the entry is already there when the code that opened the
        // dialog continues.
        FAnswered.push_back(dialog);
        FSeen.push_back(seen);
      }
      // Posted, not sent, so the watcher does not wait for the dialog to act. The message has the
      // form of a real click: for IDOK the low word is 1 and the high word is BN_CLICKED, 0.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(FButton, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, FButton)));
    }
    Sleep(10);
  }
}
