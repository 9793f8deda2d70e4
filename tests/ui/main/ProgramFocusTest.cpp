// The real program's keyboard focus as a user meets it: at the settings window's first
// showing, however it comes, and after an error box that a click of the user opened.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "support/DialogWatcher.h"
#include "support/KorvexProcess.h"
#include "support/MouseInput.h"
#include "support/ProgramPlaces.h"
#include "support/TrayMenuInput.h"
#include "support/UserInput.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"

namespace {

// The window that has the keyboard focus in the thread of `window`.
HWND FocusOfThreadOf(HWND window) {
  // GetFocus answers only for the calling thread's own input queue, and the program runs in
  // another process, so its thread is asked through GetGUIThreadInfo. Null covers both a failed
  // query and a thread without a focus window.
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return nullptr;
  return thread.hwndFocus;
}

// Used in failure messages, where the focus may well be nowhere, so null gets words of its own.
std::string Described(HWND window) {
  if (!window) return "no window";
  return ClassOf(window) + " \"" + TextOf(window) + "\"";
}

// Looks at direct children only and matches the whole caption, so the spaces in " Таймер: " count.
HWND ChildWithText(HWND parent, const char* text) { return FindWindowExA(parent, nullptr, nullptr, text); }

struct FirstShowing {
  const char* Way;
  // True means only that the request was made; the test itself waits for the window to appear.
  std::function<bool(const KorvexProcess&)> Show;
};

const FirstShowing kFirstShowings[] = {
    {"the tray menu's \"Настройка...\"",
     [](const KorvexProcess& korvex) { return ChooseFromTrayMenu(korvex, kTrayMenuSetup); }},
    {"a double click on the tray icon",
     [](const KorvexProcess&) {
       MouseDoubleClickAt(FirstTrayIconCentre());
       return true;
     }},
};

}  // namespace

TEST(ProgramFocus, TheFirstShowingFocusesTheFirstControlInTheTabOrder) {
  // Each way needs a fresh process, because a settings window can be shown for the first time only
  // once in a program's life.
  for (const FirstShowing& showing : kFirstShowings) {
    SCOPED_TRACE(showing.Way);
    DeleteSolvantaKey();
    KorvexProcess korvex(KorvexProcess::Install(MakeTemporaryDirectory("focus-first-showing")));
    ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
    ASSERT_TRUE(showing.Show(korvex));
    HWND settings = nullptr;
    ASSERT_TRUE(PumpMessagesUntil([&] { return (settings = ShownWindowOf(korvex.Id(), "TFormMain")) != nullptr; }));
    // With no starting control and FALSE for "previous", this returns the first visible, enabled
    // control with a tab stop, so the expected focus comes from the window's real order.
    HWND first = GetNextDlgTabItem(settings, nullptr, FALSE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ClassOf(first), "SysListView32") << "the picture list comes first in the tab order";
    // The window can be visible before its focus is settled, hence a wait and not a single look.
    EXPECT_TRUE(PumpMessagesUntil([&] { return FocusOfThreadOf(settings) == first; }))
        << "the focus is on " << Described(FocusOfThreadOf(settings));
    ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuExit));
    ASSERT_TRUE(korvex.WaitForExit());
  }
}

TEST(ProgramFocus, TheFocusGoesBackToTheControlThatHadItWhenAnErrorBoxCloses) {
  DeleteSolvantaKey();
  // Watches from before the start, when there is no process id to name yet, and presses OK, so the
  // box closes without further input from the test.
  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  KorvexProcess korvex(KorvexProcess::Install(MakeTemporaryDirectory("focus-error-box")));
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuSetup));
  HWND settings = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (settings = ShownWindowOf(korvex.Id(), "TFormMain")) != nullptr; }));
  // Simulated keys go to the foreground window, so being visible is not enough.
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == settings; }));

  // The user types hours that no timer can hold into the first field and applies them: the
  // field keeps what was typed while it has the focus, and the interval overflows.
  HWND timer = ChildWithText(settings, " Таймер: ");
  ASSERT_NE(timer, nullptr);
  HWND hours = FindWindowExA(timer, nullptr, "Edit", nullptr);
  HWND apply = ChildWithText(timer, "Применить");
  ASSERT_NE(hours, nullptr);
  ASSERT_NE(apply, nullptr);
  MouseClickAt(MiddleOf(hours));
  ASSERT_TRUE(PumpMessagesUntil([&] { return FocusOfThreadOf(settings) == hours; }));
  // The caret goes to the end, so the digits are appended: a field holding 0 would read 0999.
  // Counted in milliseconds, 999 hours is 3,596,400,000, above the signed 32-bit limit of
  // 2,147,483,647.
  PressKey(VK_END);
  // The virtual key codes of the digits equal their character codes, so '9' serves as a key.
  for (const WORD key : {'9', '9', '9'}) PressKey(key);
  // The keys are handled in the other process some time later, and a click on a disabled button
  // would do nothing.
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowEnabled(apply); }));
  MouseClickAt(MiddleOf(apply));
  ASSERT_TRUE(errorBox.WaitForCount(1, std::chrono::seconds(20)));
  EXPECT_EQ(errorBox.Seen()[0].Text, "Integer overflow.");

  // Both are needed: a thread can keep its focus window while another program's window is in
  // front.
  EXPECT_TRUE(PumpMessagesUntil([&] {
    return GetForegroundWindow() == settings && FocusOfThreadOf(settings) == hours;
  })) << "the focus is on "
      << Described(FocusOfThreadOf(settings)) << ", the foreground is " << Described(GetForegroundWindow());
  // Tab goes on from there to the next field.
  HWND minutes = FindWindowExA(timer, hours, "Edit", nullptr);
  ASSERT_NE(minutes, nullptr);
  // Had the focus merely been reset to the start of the tab order, Tab would not lead to the
  // minutes.
  PressKey(VK_TAB);
  EXPECT_TRUE(PumpMessagesUntil([&] { return FocusOfThreadOf(settings) == minutes; }))
      << "after Tab the focus is on " << Described(FocusOfThreadOf(settings));

  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuExit));
  ASSERT_TRUE(korvex.WaitForExit());
  // Counted after the exit, so a second box at the refocusing, the Tab or the close would show
  // here.
  EXPECT_EQ(errorBox.Count(), 1u);
}

TEST(ProgramFocus, TheFocusGoesBackToTheControlThatHadItWhenTheAboutBoxCloses) {
  DeleteSolvantaKey();
  KorvexProcess korvex(KorvexProcess::Install(MakeTemporaryDirectory("focus-about-box")));
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuSetup));
  HWND settings = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (settings = ShownWindowOf(korvex.Id(), "TFormMain")) != nullptr; }));
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == settings; }));
  HWND seconds = nullptr;
  // Each pass resumes after the field found last, and the null that ends the search never reaches
  // the result: with fields A, B, C it stays C. Without any field it stays null.
  for (HWND field = nullptr; (field = FindWindowExA(ChildWithText(settings, " Таймер: "), field, "Edit", nullptr));)
    seconds = field;
  ASSERT_NE(seconds, nullptr);
  MouseClickAt(MiddleOf(seconds));
  ASSERT_TRUE(PumpMessagesUntil([&] { return FocusOfThreadOf(settings) == seconds; }));

  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuAbout));
  HWND box = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (box = ShownWindowOf(korvex.Id(), "TAboutBox")) != nullptr; }));
  // Enter sent earlier could land in the settings window and leave the box open.
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == box; }));
  PressKey(VK_RETURN);  // its OK button
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShownWindowOf(korvex.Id(), "TAboutBox") == nullptr; }));
  EXPECT_TRUE(PumpMessagesUntil([&] {
    return GetForegroundWindow() == settings && FocusOfThreadOf(settings) == seconds;
  })) << "the focus is on "
      << Described(FocusOfThreadOf(settings)) << ", the foreground is " << Described(GetForegroundWindow());

  ASSERT_TRUE(ChooseFromTrayMenu(korvex, kTrayMenuExit));
  ASSERT_TRUE(korvex.WaitForExit());
}
