#include "ui/upTrayIcon/TrayIconTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "support/ScreenCapture.h"
#include "support/WineTestSupport.h"
#include "win/window/AllocateHWnd.h"
#include "win/window/Application.h"

namespace {

using ShellNotifyFunction = ShellNotifyRecorder::ShellNotifyFunction;

ShellNotifyRecorder* gRecorder = nullptr;
ShellNotifyFunction gShell = nullptr;

// GetProcAddress looks in shell32's own exports, which the swapped import slot doesn't change, so
// a call through this result bypasses the recorder.
ShellNotifyFunction RealShellNotify() {
  return reinterpret_cast<ShellNotifyFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("shell32.dll"), "Shell_NotifyIconA")));
}

}  // namespace

ShellNotifyRecorder::ShellNotifyRecorder() : FSwap("shell32.dll", "Shell_NotifyIconA", &ShellNotifyRecorder::Record) {
  gShell = FSwap.Original();
  gRecorder = this;
}

ShellNotifyRecorder::~ShellNotifyRecorder() { gRecorder = nullptr; }

BOOL WINAPI ShellNotifyRecorder::Record(DWORD message, PNOTIFYICONDATAA data) {
  ShellNotifyCall call;
  call.Message = message;
  call.Size = data->cbSize;
  call.Window = data->hWnd;
  call.Id = data->uID;
  call.Flags = data->uFlags;
  call.CallbackMessage = data->uCallbackMessage;
  call.Icon = data->hIcon;
  // Only 64 bytes are searched, as the tip may lack a zero: "Hi" has its zero at 2 and gives "Hi",
  // while no zero gives all 64 characters.
  const void* zero = std::memchr(data->szTip, 0, 64);
  call.TipTerminated = zero != nullptr;
  call.Tip.assign(data->szTip, zero ? static_cast<const char*>(zero) - data->szTip : 64);
  call.Result = gShell(message, data);
  if (gRecorder) gRecorder->FCalls.push_back(call);
  return call.Result;
}

std::vector<ShellNotifyCall> ShellNotifyRecorder::CallsFor(HWND window) const {
  std::vector<ShellNotifyCall> calls;
  for (const ShellNotifyCall& call : FCalls)
    if (call.Window == window) calls.push_back(call);
  return calls;
}

// An empty list passes, so a test that needs calls has to check their number itself.
void ExpectFirstFormRecords(const std::vector<ShellNotifyCall>& calls) {
  for (const ShellNotifyCall& call : calls) {
    SCOPED_TRACE(testing::Message() << "call " << call.Message << " tip " << call.Tip);
    EXPECT_EQ(call.Size, 88u);
    EXPECT_EQ(call.Id, 0u);
    // NIF_MESSAGE (1), NIF_ICON (2) and NIF_TIP (4) together.
    EXPECT_EQ(call.Flags, 7u);
    EXPECT_EQ(call.CallbackMessage, 1690u);
    EXPECT_TRUE(call.TipTerminated);
  }
}

bool IconInTray(HWND window, UINT id) {
  // Modifying nothing succeeds exactly when the shell knows the icon.
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window;
  data.uID = id;
  return RealShellNotify()(NIM_MODIFY, &data) != FALSE;
}

HWND TrayWindow() { return FindWindowA("Shell_TrayWnd", nullptr); }

// Whether the tray area around the first icon shows the sun of the program's picture.
bool TrayShowsTheProgramIcon() {
  const POINT centre = FirstTrayIconCentre();
  const RECT area{centre.x - 10, centre.y - 10, centre.x + 10, centre.y + 10};
  int sun = 0, frame = 0;
  for (std::uint32_t pixel : ScreenPixels(area)) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (r > 200 && g > 180 && b < 120) ++sun;
    if (r > 110 && r < 220 && g > 60 && g < 120 && b < 60) ++frame;
  }
  return sun > 0 && frame > 0;
}

namespace {
BOOL CALLBACK CollectButton(HWND button, LPARAM param) {
  char name[32];
  // A control id of 0 fails the inner condition, which leaves out buttons that stand for no
  // window.
  if (GetClassNameA(button, name, sizeof(name)) && lstrcmpiA(name, "Button") == 0 && IsWindowVisible(button))
    if (LONG_PTR id = GetWindowLongPtrA(button, GWLP_ID))
      reinterpret_cast<std::vector<HWND>*>(param)->push_back(reinterpret_cast<HWND>(id));
  return TRUE;
}
}  // namespace

std::vector<HWND> TaskbarButtonWindows() {
  std::vector<HWND> windows;
  if (HWND tray = TrayWindow()) EnumChildWindows(tray, CollectButton, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

bool TaskbarShowsButtonFor(HWND window) {
  for (HWND shown : TaskbarButtonWindows())
    if (shown == window) return true;
  return false;
}

TTrayTestForm::TTrayTestForm(TDescription description)
    : TForm(nullptr, "TTrayTestForm"), FDescription(std::move(description)) {}

void TTrayTestForm::CreateComponents() {
  if (FDescription) FDescription(*this);
}

LRESULT TTrayTestForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NULL) ++NullMessages;
  return TForm::WndProc(msg, wParam, lParam);
}

std::unique_ptr<TTrayTestForm> LoadTrayForm(const std::function<void(TTrayTestForm&)>& more, bool active) {
  // The function captures more and active by reference, so it may run only before LoadTrayForm
  // returns; Construct below is where the form loads and runs it.
  auto form = std::make_unique<TTrayTestForm>([&](TTrayTestForm& f) {
    f.TrayIcon = &TComponent::Create<TupTrayIcon>(f);
    f.TrayIcon->SetActive(active);
    f.TrayIcon->SetOptions({tioHideAppToTray, tioHideIconWhenRestored});
    f.TrayIcon->Icon()->LoadFromResourceName(Application.Instance(), "MAINICON");
    f.TrayIcon->SetHint("Solvanta' Tapestrel");
    if (more) more(f);
  });
  form->Construct();
  return form;
}

OtherThreadWindow::OtherThreadWindow() {
  // A local flag is enough, though the thread refers to it: the constructor doesn't return until
  // the thread has set it, and the thread doesn't touch it afterwards.
  std::atomic<bool> ready{false};
  FThread = std::thread([this, &ready] {
    // A window belongs to the thread that creates it, and only that thread can receive its
    // messages or destroy it, so its whole life is spent in here.
    HWND window = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 60, 40, nullptr,
                                  nullptr, nullptr, nullptr);
    FWindow = window;
    FThreadId = GetCurrentThreadId();
    ready = true;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    DestroyWindow(window);
  });
  while (!ready) std::this_thread::yield();
}

OtherThreadWindow::~OtherThreadWindow() {
  // WM_QUIT makes GetMessageA return 0, which ends the loop; join then waits until the window is
  // destroyed.
  PostThreadMessageA(FThreadId, WM_QUIT, 0, 0);
  FThread.join();
}

bool OtherThreadWindow::Activate() {
  SetForegroundWindow(FWindow);
  const bool active = PumpMessagesUntil([this] { return GetForegroundWindow() == FWindow; });
  // What this thread's own activation posted before is handled now, not after the next one.
  PumpPostedMessages();
  return active;
}

bool ActivateForm(TForm& form) {
  SetForegroundWindow(form.Handle());
  const bool active = PumpMessagesUntil([&] { return GetForegroundWindow() == form.Handle(); });
  PumpPostedMessages();
  return active;
}

void PumpPostedMessages() {
  // Posted messages come in order: once a marker posted now arrives, the earlier ones are done.
  bool arrived = false;
  UniqueUtilityWindow marker(AllocateHWnd([&](TMessage& message) {
    if (message.Msg == WM_APP) arrived = true;
  }));
  PostMessageA(marker.Get(), WM_APP, 0, 0);
  PumpMessagesUntil([&] { return arrived; });
}

void ResetApplicationWindow() {
  HWND app = Application.Handle();
  // Hiding doesn't undo the minimised state, so that is restored first; restoring shows the
  // window, so the hiding has to come after it.
  if (IsIconic(app)) ShowWindow(app, SW_RESTORE);
  ShowWindow(app, SW_HIDE);
  Application.ProcessMessages();
}

bool ApplicationWindowVisible() { return IsWindowVisible(Application.Handle()) != FALSE; }
