// A test program that crashes in a window procedure: its run must count as a failure. Wine's
// debugger prints the backtrace and ends the program, at times with status 0, so the runner
// also tells a crash by Wine's own report of it. The test is registered as one that must fail
// (WILL_FAIL).

#include <gtest/gtest.h>

#include <windows.h>

namespace {

LRESULT CALLBACK CrashingProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

TEST(WineRunner, ACrashInAWindowProcedureFailsTheTest) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CrashingProcedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvexCrashingWindow";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND window = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(window);
  PostMessageA(window, WM_APP, 0, 0);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
}
