// Hidden utility windows: their messages reach their function, a function may end its own
// window, failures go to the error box, and broadcasts reach them.

#include "win/window/AllocateHWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Exceptions.h"
#include "support/DialogWatcher.h"
#include "support/WineTestSupport.h"
#include "win/window/Application.h"

namespace {

TEST(UtilityWindow, MessagesGoToItsFunctionWithTheirResult) {
  std::vector<UINT> seen;
  UniqueUtilityWindow window(AllocateHWnd([&](TMessage& message) {
    seen.push_back(message.Msg);
    // The value stored in Result comes back as SendMessageA's return value: 40 + 2 gives the 42
    // expected below.
    if (message.Msg == WM_APP) message.Result = static_cast<LRESULT>(message.WParam + message.LParam);
  }));
  ASSERT_TRUE(window);
  EXPECT_FALSE(IsWindowVisible(window.Get()));
  EXPECT_EQ(GetParent(window.Get()), nullptr);  // top-level
  EXPECT_EQ(SendMessageA(window.Get(), WM_APP, 40, 2), 42);
  PostMessageA(window.Get(), WM_APP + 1, 0, 0);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !seen.empty() && seen.back() == WM_APP + 1; }));
}

TEST(UtilityWindow, BroadcastsReachIt) {
  // Registered message numbers are unique to their string across the system, so no other broadcast
  // can set the flag. HWND_BROADCAST reaches hidden top-level windows but not message-only ones.
  const UINT message = RegisterWindowMessageA("Korvex.UtilityWindowTest");
  bool reached = false;
  UniqueUtilityWindow window(AllocateHWnd([&](TMessage& m) {
    if (m.Msg == message) reached = true;
  }));
  PostMessageA(HWND_BROADCAST, message, 0, 0);
  EXPECT_TRUE(PumpMessagesUntil([&] { return reached; }));
}

TEST(UtilityWindow, FunctionMayEndItsOwnWindow) {
  HWND window = nullptr;
  int calls = 0;
  // The handle is captured by reference because it is known only once AllocateHWnd returns.
  // Messages sent during creation still see null, which is why the function ignores everything but
  // WM_APP.
  window = AllocateHWnd([&](TMessage& m) {
    if (m.Msg != WM_APP) return;
    ++calls;
    DeallocateHWnd(window);
  });
  SendMessageA(window, WM_APP, 0, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsWindow(window));
  DeallocateHWnd(nullptr);
}

TEST(UtilityWindow, AWindowDestroyedOtherwiseLetsGoOfItsFunction) {
  // The function holds the only other reference to this: it is gone once the function is.
  const auto held = std::make_shared<int>(0);
  std::vector<UINT> seen;
  HWND window = AllocateHWnd([&, held](TMessage& m) { seen.push_back(m.Msg); });
  // One count is the local, the other the copy inside the stored function. A stray copy left
  // behind by AllocateHWnd would make it 3.
  ASSERT_EQ(held.use_count(), 2);
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(IsWindow(window));
  // Its last message still reached it.
  ASSERT_FALSE(seen.empty());
  // WM_NCDESTROY is the last message a window receives, so the function may be released only after
  // it has handled that one.
  EXPECT_EQ(seen.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(held.use_count(), 1);
}

TEST(UtilityWindow, FailureGoesToTheErrorBox) {
  int calls = 0;
  UniqueUtilityWindow window(AllocateHWnd([&](TMessage& m) {
    if (m.Msg != WM_APP) return;
    ++calls;
    throw Exception("Сбой таймера");
  }));
  DialogWatcher boxes(Application.Title());
  SendMessageA(window.Get(), WM_APP, 0, 0);
  ASSERT_TRUE(boxes.WaitForCount(1));
  EXPECT_EQ(boxes.Seen()[0].Text, "Сбой таймера.");
  // The second send shows that a failure neither ends the window nor detaches its function.
  SendMessageA(window.Get(), WM_APP, 0, 0);
  EXPECT_TRUE(boxes.WaitForCount(2));
  EXPECT_EQ(calls, 2);
}

}  // namespace
