// A close cut off: the real program, with a long list, ended at many points of its close
// sequence, as a shut-down that stops waiting ends it. The list file must hold the old list or
// the new one, whole, at every moment and after every kill.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"
#include "win/system/Handles.h"

namespace {

struct FindChange {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { FindCloseChangeNotification(h); }
};
using UniqueFindChange = UniqueHandle<FindChange>;

const int kRows = 3000;

// The list file as it stands, read without keeping it from being replaced meanwhile.
std::string ListFileNow() {
  UniqueFile file(CreateFileA(ListFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string text;
  char chunk[65536];
  DWORD read = 0;
  while (file && ReadFile(file.Get(), chunk, sizeof(chunk), &read, nullptr) && read > 0) text.append(chunk, read);
  return text;
}

// The list of the rows, one entry per row.
std::string ListText() {
  std::string text = "[Files]\r\n";
  for (int i = 0; i < kRows; ++i)
    text += "C:\\Pictures\\Folder " + std::to_string(i / 100) + "\\picture " + std::to_string(i) +
            ".jpg=" + std::to_string(i % 3) + "\r\n";
  return text;
}

// The same list as a hand left it, with an entry that gives no row: the close writes the list
// without it, so the old and the new file differ.
std::string HandEditedText() { return "[Files]\r\nC:\\Pictures\\gone.jpg=\r\n" + ListText().substr(9); }

// The same text in UTF-16 with its mark, as an editor saves it "in Unicode".
std::string InUtf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

class CutOffClose : public testing::Test {
protected:
  void SetUp() override { FExe = KorvexProcess::Install(kProgramDir); }
  std::string FExe;
};

// Kill point k: the program is ended after the k-th change that its folder sees.
void CutOffAtEveryPoint(const std::string& exe, const std::string& before, const std::string& after) {
  const auto whole = [&](const std::string& text) { return text == before || text == after; };
  int endedNew = 0;
  for (int killPoint = 0; killPoint < 12 && !testing::Test::HasFailure(); ++killPoint) {
    SCOPED_TRACE("killed after " + std::to_string(killPoint) + " changes of the folder");
    DeleteSolvantaKey();
    WriteFileBytes(ListFile(), before);
    KorvexProcess program(exe);
    HWND main = program.WaitForMainWindow(std::chrono::seconds(60));
    ASSERT_NE(main, nullptr);

    UniqueFindChange changes(FindFirstChangeNotificationA(
        kProgramDir, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE));
    ASSERT_TRUE(changes);
    PostMessageA(main, WM_CLOSE, 0, 0);
    for (int seen = 0; seen < killPoint;) {
      const HANDLE waits[] = {changes.Get(), program.Process()};
      const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, 60000);
      if (woken != WAIT_OBJECT_0) break;  // the close has ended (or nothing changes any more)
      ++seen;
      const std::string now = ListFileNow();
      EXPECT_TRUE(whole(now)) << "after " << seen << " changes the file holds "
                              << (now.size() < 200 ? now : std::to_string(now.size()) + " bytes");
      FindNextChangeNotification(changes.Get());
      if (testing::Test::HasFailure()) break;
    }
    TerminateProcess(program.Process(), 1);
    ASSERT_TRUE(program.WaitForExit());
    const std::string left = ListFileNow();
    EXPECT_TRUE(whole(left)) << "the kill left " << left.size() << " bytes";
    if (left == after) ++endedNew;
  }
  // The later kill points come after the close has ended, with the new list written.
  EXPECT_GT(endedNew, 0);
  std::printf("%d of 12 kills left the new list\n", endedNew);
}

}  // namespace

TEST_F(CutOffClose, TheListFileHoldsTheOldOrTheNewListWholeAtEveryPointOfTheClose) {
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"the code page", HandEditedText(), ListText()},
      {"UTF-16", InUtf16(HandEditedText()), InUtf16(ListText())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CutOffAtEveryPoint(FExe, c.before, c.after);
    if (HasFailure()) return;
  }

  // Whatever a killed save left beside the list is gone once the program has started again.
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow(std::chrono::seconds(60));
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(NamesBeside(ListFile()).empty());
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.WaitForExit(std::chrono::seconds(60)));
}
