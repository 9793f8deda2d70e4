// The real program's start-up shortcut: ticked in its settings window with the mouse, written
// by the close sequence to the program with its folder; cleared, gone after the next close.

#include <gtest/gtest.h>

#include <string>

#include "support/ControlInput.h"
#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/ShellLinkReader.h"
#include "support/StartupFolder.h"
#include "support/WineTestSupport.h"

namespace {

const char kStartBox[] = "Старт при загрузке Windows";

struct TextSearch {
  const char* Text;
  HWND Found;
};

BOOL CALLBACK FindByText(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TextSearch*>(param);
  if (TextOf(window) == search->Text) {
    search->Found = window;
    return FALSE;
  }
  return TRUE;
}

HWND ChildWithText(HWND parent, const char* text) {
  TextSearch search{text, nullptr};
  EnumChildWindows(parent, FindByText, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

LRESULT CheckOf(HWND box) {
  DWORD_PTR state = 0;
  SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
  return static_cast<LRESULT>(state);
}

// Starts the program, shows its settings window in front, clicks the start-up box (which then
// shows `ticked`), and closes the program through its close sequence.
void SetStartBoxAndClose(const std::string& exe, bool ticked) {
  KorvexProcess korvex(exe);
  HWND main = korvex.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == main; }));
  HWND box = ChildWithText(main, kStartBox);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(CheckOf(box), ticked ? BST_UNCHECKED : BST_CHECKED);
  MouseClickAt(MiddleOf(box));
  ASSERT_TRUE(PumpMessagesUntil([&] { return CheckOf(box) == (ticked ? BST_CHECKED : BST_UNCHECKED); }));
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(korvex.WaitForExit());
  EXPECT_EQ(korvex.ExitCode(), 0u);
}

}  // namespace

TEST(ProgramStartupLink, TickedTheCloseWritesTheShortcutClearedItIsGone) {
  DeleteSolvantaKey();
  const std::string root = MakeTemporaryDirectory("program-startup-link");
  const std::string startup = MakeStartupFolderIn(root + "Start Menu\\Programs");
  const std::string folder = root + "Solvanta\\";
  const std::string exe = KorvexProcess::Install(folder);
  const std::string link = startup + "\\Solvanta Tapestrel.lnk";
  ASSERT_FALSE(FileExists(link));

  SetStartBoxAndClose(exe, true);
  const ShortcutContent shortcut = ReadShortcut(link);
  ASSERT_TRUE(shortcut.Loaded) << link;
  EXPECT_EQ(shortcut.Path, exe);
  EXPECT_EQ(shortcut.WorkingDirectory, folder);
  EXPECT_EQ(shortcut.Arguments, "");

  // The setting was kept: the next start shows the box ticked; cleared, the close removes it.
  SetStartBoxAndClose(exe, false);
  EXPECT_FALSE(FileExists(link));
}
