// The whole program as a user runs it: korvex.exe started in the test prefix, a second start,
// and the ways Windows and the user close it.

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "support/DialogWatcher.h"
#include "support/FileHolder.h"
#include "support/KorvexProcess.h"
#include "support/MouseInput.h"
#include "support/OneRowBitmap.h"
#include "support/OpenDialogInput.h"
#include "support/ProgramPlaces.h"
#include "support/ScreenCapture.h"
#include "support/ShellLinkReader.h"
#include "support/StartupFolder.h"
#include "support/StoredSettings.h"
#include "support/TrayMenuInput.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "win/system/Handles.h"
#include "win/system/WideText.h"

namespace {

// A list of two pictures; the files need not exist for the list to load and save.
const char kList[] = "[Files]\r\nC:\\Pictures\\sea.jpg=0\r\nC:\\Pictures\\wood.bmp=1\r\n";

class ProgramTest : public testing::Test {
protected:
  void SetUp() override {
    DeleteSolvantaKey();
    FExe = KorvexProcess::Install(kProgramDir);
    SetFileAttributesA(ListFile().c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteFileBytes(ListFile(), kList);
  }
  std::string FExe;
};

std::string RegistrySnapshot() {
  std::string snapshot;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKorvexKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return snapshot;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD nameSize = sizeof(name), type = 0, size = 0;
    BYTE data[1024];
    size = sizeof(data);
    if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    snapshot +=
        std::string(name) + "=" + std::to_string(type) + ":" + std::string(reinterpret_cast<char*>(data), size) + ";";
  }
  RegCloseKey(key);
  return snapshot;
}

DWORD StoredNumber(const char* name) {
  DWORD value = 0xDEADBEEF, size = sizeof(value);
  RegGetValueA(HKEY_CURRENT_USER, kKorvexKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
  return value;
}

std::string StoredText(const char* name) {
  char text[MAX_PATH] = {};
  DWORD size = sizeof(text);
  RegGetValueA(HKEY_CURRENT_USER, kKorvexKey, name, RRF_RT_REG_SZ, nullptr, text, &size);
  return text;
}

// A 24-bit bitmap `width` pixels wide and one high: the work bitmap has the picture's own size,
// so its width tells which picture was shown.
std::string BitmapOfWidth(int width) { return OneRowBitmapBytes(width, '\x40'); }

std::string WorkBitmap() { return WorkBitmapPath(); }

// The width of the work bitmap, 0 while there is none.
int WorkBitmapWidth() { return BitmapFileWidth(WorkBitmap()); }

// Handles messages for `count` ticks of a 100 ms clock of this thread: a bounded stretch in
// which the program's one-second timer had every chance to tick a few times.
int clockTicks = 0;
void CALLBACK CountClockTick(HWND, UINT, UINT_PTR, DWORD) { ++clockTicks; }

bool RunClockTicks(int count) {
  clockTicks = 0;
  const UINT_PTR clock = SetTimer(nullptr, 0, 100, CountClockTick);
  const bool done = PumpMessagesUntil([&] { return clockTicks >= count; }, std::chrono::seconds(60));
  KillTimer(nullptr, clock);
  return done;
}

// Names outside code page 1251, for files on the Wine drive and rows of the list file.

// The bytes of a UTF-8 text (the sources' plain literals come out in code page 1251).
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

void WriteWideNamedFile(const std::wstring& path, const std::string& bytes) {
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file) << AnsiOfWide(path);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

// The shown window of the program's settings, brought up as the tray icon's double click does.
HWND ShowSettingsWindow(HWND main) {
  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  return main;
}

HWND PictureListOf(HWND main) {
  return FindWindowExA(FindWindowExA(main, nullptr, nullptr, " Список фоновых изображений: "), nullptr, "SysListView32",
                       nullptr);
}

int RowCountOf(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// The add button: the first of the tool buttons in a row above the preview, the leftmost.
HWND AddButtonOf(HWND main) {
  HWND group = FindWindowExA(main, nullptr, nullptr, " Список фоновых изображений: ");
  HWND best = nullptr;
  RECT bestRect{};
  for (HWND child = FindWindowExA(group, nullptr, "KorvexSpeedButton", nullptr); child;
       child = FindWindowExA(group, child, "KorvexSpeedButton", nullptr)) {
    RECT r;
    GetWindowRect(child, &r);
    if (!best || r.left < bestRect.left) {
      best = child;
      bestRect = r;
    }
  }
  return best;
}

// Adds files as a user does: the add button clicked, their full paths typed into the open
// dialog's name box (quoted, as the dialog lists several) and confirmed. True once the list
// view shows `rows` rows.
bool AddThroughTheOpenDialog(const KorvexProcess& program, HWND main, const std::vector<std::wstring>& paths,
                             int rows) {
  HWND button = AddButtonOf(main);
  if (!button) {
    ADD_FAILURE() << "no add button";
    return false;
  }
  PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  HWND dialog = nullptr;
  if (!PumpMessagesUntil([&] { return (dialog = OpenDialogOf(program.Id())) != nullptr; })) {
    ADD_FAILURE() << "the open dialog did not open";
    return false;
  }
  HWND edit = NameEditOf(dialog);
  if (!edit) {
    ADD_FAILURE() << "the open dialog has no name box";
    return false;
  }
  std::wstring typed;
  for (const std::wstring& path : paths) typed += (typed.empty() ? L"\"" : L" \"") + path + L"\"";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()), SMTO_ABORTIFHUNG, 10000, &ignored);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  HWND list = PictureListOf(main);
  return PumpMessagesUntil([&] { return OpenDialogOf(program.Id()) == nullptr && RowCountOf(list) == rows; });
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR param) {
  reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
  return TRUE;
}

// The languages in which a program file holds a resource.
std::vector<WORD> ResourceLanguages(HMODULE module, LPCSTR type, LPCSTR name) {
  std::vector<WORD> languages;
  EnumResourceLanguagesA(module, type, name, CollectLanguage, reinterpret_cast<LONG_PTR>(&languages));
  return languages;
}

// The sizes of a resource of a program file, one for each of its languages.
std::vector<DWORD> ResourceSizes(const std::string& exe, LPCSTR type, LPCSTR name) {
  std::vector<DWORD> sizes;
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return sizes;
  for (WORD language : ResourceLanguages(module, type, name))
    sizes.push_back(SizeofResource(module, FindResourceExA(module, type, name, language)));
  FreeLibrary(module);
  return sizes;
}

// Puts `bytes` in place of a resource of a program file, as in a damaged copy of the program.
bool DamageResource(const std::string& exe, LPCSTR type, LPCSTR name, const std::string& bytes) {
  std::vector<WORD> languages;
  if (HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    languages = ResourceLanguages(module, type, name);
    FreeLibrary(module);
  }
  if (languages.empty()) return false;
  HANDLE update = BeginUpdateResourceA(exe.c_str(), FALSE);
  if (!update) return false;
  bool replaced = true;
  for (WORD language : languages)
    replaced = UpdateResourceA(update, type, name, language, const_cast<char*>(bytes.data()),
                               static_cast<DWORD>(bytes.size())) &&
               replaced;
  return EndUpdateResourceA(update, !replaced) && replaced &&
         ResourceSizes(exe, type, name) == std::vector<DWORD>(languages.size(), static_cast<DWORD>(bytes.size()));
}

// Makes the vendor key a volatile one, so that the program cannot create its settings key: no
// lasting key can be made below a volatile one. Gives the registry's answer.
LONG MakeVendorKeyVolatile() {
  HKEY parent;
  const LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, kSolvantaKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                      nullptr, &parent, nullptr);
  if (result == ERROR_SUCCESS) RegCloseKey(parent);
  return result;
}

}  // namespace

TEST_F(ProgramTest, StartsAndStaysRunningWithNoWindowShown) {
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(IsWindowVisible(main));
  EXPECT_TRUE(program.Running());
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result), 0);
}

TEST_F(ProgramTest, ASecondStartWarnsEndsByItselfAndWritesNothing) {
  KorvexProcess first(FExe);
  ASSERT_NE(first.WaitForMainWindow(), nullptr);
  const std::string listBefore = ReadFileBytes(ListFile());
  const std::string settingsBefore = RegistrySnapshot();

  DialogWatcher watcher("Предупреждение", IDOK, 0);
  KorvexProcess second(FExe);
  ASSERT_TRUE(watcher.WaitForCount(1, std::chrono::seconds(20)));
  const SeenDialog warning = watcher.Seen().front();
  EXPECT_EQ(warning.Text, "Solvanta Tapestrel\rУже запущен");
  EXPECT_EQ(warning.Buttons.size(), 1u);
  EXPECT_EQ(warning.OwnerClass, "TFormMain");
  EXPECT_EQ(warning.OwnerProcess, second.Id());

  ASSERT_TRUE(second.WaitForExit());
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_EQ(ReadFileBytes(ListFile()), listBefore);
  EXPECT_EQ(RegistrySnapshot(), settingsBefore);
  EXPECT_EQ(watcher.Count(), 1u);

  EXPECT_TRUE(first.Running());
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutA(first.FindWindowOfClass("TFormMain"), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result),
            0);
}

TEST_F(ProgramTest, ACloseMessageRunsTheCloseSequenceAndEndsTheProgram) {
  for (const char* target : {"TFormMain", "TApplication"}) {
    SCOPED_TRACE(target);
    KorvexProcess program(FExe);
    ASSERT_NE(program.WaitForMainWindow(), nullptr);
    // The list was read at start; the close sequence writes it back.
    ASSERT_TRUE(DeleteFileA(ListFile().c_str()));
    PostMessageA(program.FindWindowOfClass(target), WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_EQ(ReadFileBytes(ListFile()), kList);
  }
}

TEST_F(ProgramTest, ACancelledShutDownThenAnExitRunsTheCloseSequenceTwice) {
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);

  ASSERT_TRUE(DeleteFileA(ListFile().c_str()));
  DWORD_PTR agreed = 0;
  ASSERT_NE(SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &agreed), 0);
  EXPECT_EQ(agreed, static_cast<DWORD_PTR>(TRUE));
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);

  // Another program cancelled the shut-down: the program keeps running.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(main, WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
  EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(300)));

  ASSERT_TRUE(DeleteFileA(ListFile().c_str()));
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);
}

TEST_F(ProgramTest, AConfirmedEndOfSessionEndsTheProgram) {
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  DWORD_PTR agreed = 0;
  SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &agreed);
  PostMessageA(main, WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(program.WaitForExit());
}

TEST_F(ProgramTest, AStoredIntervalThatCannotBeAppliedLeavesTheTimerStoppedAndTheStartGoesOn) {
  // Two pictures, the second the current one; 597 hours saved without being applied.
  const std::string pictures = MakeTemporaryDirectory("program-interval");
  const std::string first = pictures + "narrow.bmp", second = pictures + "wide.bmp";
  WriteFileBytes(first, BitmapOfWidth(1));
  WriteFileBytes(second, BitmapOfWidth(2));
  WriteFileBytes(ListFile(), "[Files]\r\n" + first + "=0\r\n" + second + "=0\r\n");
  StoreSettings({{"Hour", 597}, {"Minute", 0}, {"Second", 0}, {"Timer", 1}, {"Loading", 1}}, second);
  DeleteFileA(WorkBitmap().c_str());

  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  KorvexProcess program(FExe);
  ASSERT_TRUE(errorBox.WaitForCount(1, std::chrono::seconds(20)));
  EXPECT_EQ(errorBox.Seen()[0].Text, "Integer overflow.");
  // The change at start still shows the current picture.
  EXPECT_TRUE(PumpMessagesUntil([] { return WorkBitmapWidth() == 2; }, std::chrono::seconds(20)));

  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(errorBox.Count(), 1u);
  EXPECT_EQ(StoredNumber("Timer"), 0u) << "the timer stayed stopped";
  EXPECT_EQ(StoredNumber("Hour"), 597u) << "the numbers stay for the user to correct";
  EXPECT_EQ(StoredText("WallNumber"), first) << "list order went on after the change at start";
}

TEST_F(ProgramTest, AStartThatCannotCreateTheSettingsKeyKeepsTheListAndStillEnds) {
  ASSERT_EQ(MakeVendorKeyVolatile(), ERROR_SUCCESS);

  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  KorvexProcess program(FExe);
  ASSERT_TRUE(errorBox.WaitForCount(1, std::chrono::seconds(20)));
  EXPECT_EQ(errorBox.Seen()[0].Text, "Failed to create key Software\\Solvanta\\Korvex.");
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);

  DWORD_PTR agreed = 0;
  ASSERT_NE(SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &agreed), 0);
  EXPECT_EQ(agreed, static_cast<DWORD_PTR>(TRUE)) << "a shut-down is never refused";
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);

  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);
  EXPECT_EQ(errorBox.Count(), 1u);
  DeleteSolvantaKey();
}

TEST_F(ProgramTest, ASecondInstanceClosedWhileItWarnsWritesNothing) {
  WriteDefaultSettingsWith({{"Timer", 1}, {"Hour", 2}, {"Minute", 45}, {"OnStart", 1}}, "C:\\Pictures\\wood.bmp");
  KorvexProcess first(FExe);
  ASSERT_NE(first.WaitForMainWindow(), nullptr);
  const std::string shortcut = StartupShortcut();
  WriteFileBytes(shortcut, "the first instance's shortcut");
  const std::string listBefore = ReadFileBytes(ListFile());
  const std::string settingsBefore = RegistrySnapshot();

  // While its warning is open the second instance's window is asked to close, as its tray
  // menu's "Выход" does.
  DialogWatcher warning("Предупреждение", IDOK, 0);
  std::atomic<bool> closeHandled{false};
  warning.SetBeforeAnswer([&](HWND dialog) {
    DWORD_PTR ignored = 0;
    closeHandled =
        SendMessageTimeoutA(GetWindow(dialog, GW_OWNER), WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored) != 0;
  });
  KorvexProcess second(FExe);
  ASSERT_TRUE(warning.WaitForCount(1, std::chrono::seconds(20)));
  ASSERT_TRUE(second.WaitForExit());
  EXPECT_TRUE(closeHandled);
  EXPECT_EQ(ReadFileBytes(ListFile()), listBefore);
  EXPECT_EQ(RegistrySnapshot(), settingsBefore);
  EXPECT_TRUE(FileExists(shortcut)) << "the second instance deleted the start-up shortcut";
  EXPECT_TRUE(first.Running());
  DeleteFileA(shortcut.c_str());
}

TEST_F(ProgramTest, AMissingPictureOnAOneSecondTimerShowsOneBoxAtATime) {
  const std::string missing = MakeTemporaryDirectory("program-missing") + "gone.bmp";
  WriteFileBytes(ListFile(), "[Files]\r\n" + missing + "=0\r\n");
  StoreSettings({{"Hour", 0}, {"Minute", 0}, {"Second", 1}, {"Timer", 1}}, missing);

  // The first box stays open until the test lets it go.
  std::atomic<bool> holding{false}, release{false};
  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  errorBox.SetBeforeAnswer([&](HWND) {
    if (errorBox.Count() > 0) return;
    holding = true;
    HoldOpenUntil([&] { return release.load(); }, std::chrono::seconds(60));
  });
  KorvexProcess program(FExe);
  ASSERT_TRUE(PumpMessagesUntil([&] { return holding.load(); }, std::chrono::seconds(20)));
  ASSERT_TRUE(RunClockTicks(35));
  EXPECT_EQ(OpenErrorBoxesOf(program.Id()), 1) << "ticks while the box was open opened further boxes";
  release = true;

  // After OK the next tick tries again, and again shows one box.
  ASSERT_TRUE(errorBox.WaitForCount(2, std::chrono::seconds(20)));
  const auto seen = errorBox.Seen();
  EXPECT_EQ(seen[1].Text, seen[0].Text);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(StoredText("WallNumber"), missing) << "the failing row stays the current one";
}

// A box that opened while the settings window was hidden: the window that a double click on the
// icon brings up must not cover it, or the ticks wait on a box the user cannot see.
TEST_F(ProgramTest, TheSettingsWindowShownFromTheTrayLeavesAnOpenErrorBoxInFront) {
  const std::string missing = MakeTemporaryDirectory("program-box-in-front") + "gone.bmp";
  WriteFileBytes(ListFile(), "[Files]\r\n" + missing + "=0\r\n");
  StoreSettings({{"Hour", 0}, {"Minute", 0}, {"Second", 1}, {"Timer", 1}}, missing);

  std::atomic<bool> holding{false}, release{false};
  std::atomic<HWND> held{nullptr};
  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  errorBox.SetBeforeAnswer([&](HWND box) {
    if (errorBox.Count() > 0) return;
    held = box;
    holding = true;
    HoldOpenUntil([&] { return release.load(); }, std::chrono::seconds(60));
  });
  KorvexProcess program(FExe);
  ASSERT_TRUE(PumpMessagesUntil([&] { return holding.load(); }, std::chrono::seconds(20)));
  const HWND box = held;

  // The program's icon is the only one in the tray.
  MouseDoubleClickAt(FirstTrayIconCentre());
  HWND settings = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    settings = FirstTopLevelWindow([&](HWND window) {
      return ProcessOfWindow(window) == program.Id() && IsWindowOfClass(window, "TFormMain") && IsWindowVisible(window);
    });
    return settings != nullptr;
  }));
  EXPECT_TRUE(PumpMessagesUntil([&] {
    RECT r{};
    GetWindowRect(box, &r);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return GetForegroundWindow() == box && GetAncestor(WindowFromPoint(middle), GA_ROOT) == box;
  })) << "the foreground is "
      << ClassOf(GetForegroundWindow());
  release = true;

  ASSERT_TRUE(errorBox.WaitForCount(1, std::chrono::seconds(20)));
  PostMessageA(settings, WM_CLOSE, 0, 0);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
}

// A list file in UTF-8, as an editor saves it, naming pictures outside the code page: the
// change at start shows the current one (found by the registry name an earlier version
// stored, which holds "?" where the code page has no letter), and the close writes the names
// back in UTF-8 and the next current one by its real name.
TEST_F(ProgramTest, AListFileInUtf8NamesPicturesOutsideTheCodePageThatAreShownAndWrittenBack) {
  const std::string folder = MakeTemporaryDirectory("program-utf8");
  const std::wstring wideFolder = WideOfAnsi(folder);
  // A blue "cafe.bmp" beside the listed red "café.bmp": the work bitmap's width tells them apart.
  WriteWideNamedFile(wideFolder + L"Θάλασσα.bmp", BitmapOfWidth(3));
  WriteWideNamedFile(wideFolder + L"café.bmp", BitmapOfWidth(5));
  WriteWideNamedFile(wideFolder + L"cafe.bmp", BitmapOfWidth(7));
  const std::string mark = "\xEF\xBB\xBF", other = "[Other]\r\nb=2\r\n";
  const std::string sea = Utf8OfWide(wideFolder) + Utf8(u8"Θάλασσα.bmp"),
                    cafe = Utf8OfWide(wideFolder) + Utf8(u8"café.bmp");
  // The entry without a value gives no row, so the close writes the list anew.
  const std::string rows = sea + "=0\r\n" + folder + "gone.bmp=\r\n" + cafe + "=1\r\n";
  const std::string written = sea + "=0\r\n" + cafe + "=1\r\n";
  const struct {
    const char* what;
    std::string list;
    std::string current;  // "WallNumber" at the start
    int shownWidth;
    std::string expectedList;
    std::wstring nextCurrent;  // "WallNumber" after the close
  } cases[] = {
      {"the mark, another section first", mark + other + "[Files]\r\n" + rows, "", 3,
       mark + other + "[Files]\r\n" + written, wideFolder + L"café.bmp"},
      {"the mark, the list right after it", mark + "[Files]\r\n" + rows + other, folder + "caf?.bmp", 5,
       mark + "[Files]\r\n" + written + other, wideFolder + L"Θάλασσα.bmp"},
      {"no mark", other + "[Files]\r\n" + rows, folder + "caf?.bmp", 5, other + "[Files]\r\n" + written,
       wideFolder + L"Θάλασσα.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(ListFile(), c.list);
    StoreSettings({{"Hour", 0}, {"Minute", 30}, {"Second", 0}, {"Timer", 0}, {"Loading", 1}}, c.current);
    DeleteFileA(WorkBitmap().c_str());
    DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
    KorvexProcess program(FExe);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(PumpMessagesUntil([&] { return WorkBitmapWidth() == c.shownWidth; }, std::chrono::seconds(20)))
        << "the work bitmap is " << WorkBitmapWidth() << " pixels wide";
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(c.expectedList, ReadFileBytes(ListFile()));
    EXPECT_TRUE(c.nextCurrent == StoredWallNumber().Text) << Utf8OfWide(StoredWallNumber().Text);
    EXPECT_EQ(errorBox.Count(), 0u) << (errorBox.Count() ? errorBox.Seen()[0].Text : "");
  }
}

// A list file in UTF-16 keeps its names through a start and an exit with no action of the user.
TEST_F(ProgramTest, AListFileInUtf16KeepsNamesOutsideTheCodePageThroughAStartAndAnExit) {
  const std::wstring text = L"\xFEFF[Files]\r\nC:\\pics\\café.jpg=0\r\nC:\\pics\\Ωmega.jpg=1\r\n";
  WriteFileBytes(ListFile(), std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  const std::string bytes = ReadFileBytes(ListFile());
  const std::wstring saved(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
  // (Wide texts outside 1251 stay out of the check macros, which quote their code in 1251.)
  const std::wstring lines[] = {L"C:\\pics\\café.jpg=0", L"C:\\pics\\Ωmega.jpg=1"};
  for (const std::wstring& line : lines) EXPECT_NE(saved.find(line), std::wstring::npos) << AnsiOfWide(saved);
}

// Pictures named outside the code page, added from the open dialog: listed by their real names
// (the screenshot shows them), and written back to the list file, which was in the code page
// and so becomes UTF-8 with the mark.
TEST_F(ProgramTest, PicturesNamedOutsideTheCodePageAreAddedFromTheOpenDialogAndWrittenBack) {
  const std::string folder = MakeTemporaryDirectory("program-add-names");
  const std::wstring wideFolder = WideOfAnsi(folder);
  const std::vector<std::wstring> added = {wideFolder + L"Ωmega.bmp", wideFolder + L"café.bmp",
                                           wideFolder + L"Θάλασσα.bmp"};
  for (const std::wstring& path : added) WriteWideNamedFile(path, BitmapOfWidth(2));
  WriteWideNamedFile(wideFolder + L"cafe.bmp", BitmapOfWidth(4));
  const std::string before = "[Other]\r\nИмя=Ключ\r\n[Files]\r\n" + folder + "море.bmp=1\r\n";
  WriteFileBytes(folder + "море.bmp", BitmapOfWidth(1));
  WriteFileBytes(ListFile(), before);

  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  KorvexProcess program(FExe);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  ShowSettingsWindow(main);
  ASSERT_TRUE(AddThroughTheOpenDialog(program, main, added, 4)) << RowCountOf(PictureListOf(main)) << " rows";
  RECT window;
  GetWindowRect(main, &window);
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SaveScreenPng(ArtefactsDirectory() + "program-names-outside-the-code-page.png", &window);
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  std::string expected = "\xEF\xBB\xBF" + Utf8OfWide(WideOfAnsi(before));
  for (const std::wstring& path : added) expected += Utf8OfWide(path) + "=0\r\n";
  EXPECT_EQ(expected, ReadFileBytes(ListFile()));
  EXPECT_EQ(errorBox.Count(), 0u);
}

// A start that stopped before the list was read keeps the list file; rows added after it are
// not saved, and the close says so once, with the list file's name, and still ends.
TEST_F(ProgramTest, AStartThatNeverReadTheListTellsOnceAtTheCloseThatTheListWasNotSaved) {
  ASSERT_EQ(MakeVendorKeyVolatile(), ERROR_SUCCESS);
  const std::string picture = MakeTemporaryDirectory("program-not-saved") + "added.bmp";
  WriteFileBytes(picture, BitmapOfWidth(1));

  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  DialogWatcher notSaved("Предупреждение", IDOK, 0);
  KorvexProcess program(FExe);
  ASSERT_TRUE(errorBox.WaitForCount(1, std::chrono::seconds(20)));
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  ShowSettingsWindow(main);
  ASSERT_TRUE(AddThroughTheOpenDialog(program, main, {WideOfAnsi(picture)}, 1));

  // A shut-down asked first, then the close: one box.
  DWORD_PTR agreed = 0;
  ASSERT_NE(SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 20000, &agreed), 0);
  EXPECT_EQ(agreed, static_cast<DWORD_PTR>(TRUE)) << "a shut-down is never refused";
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  ASSERT_EQ(notSaved.Count(), 1u);
  EXPECT_EQ(notSaved.Seen()[0].Text,
            "Список рисунков не сохранён:\rфайл " + ListFile() + "\rне удалось прочитать при запуске программы.");
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);
  EXPECT_EQ(errorBox.Count(), 1u);
  DeleteSolvantaKey();
}

// A window whose parts cannot be built (a copy of the program with a damaged picture)
// is reported in the error box, and the program, which cannot run without it, ends.
TEST_F(ProgramTest, AWindowThatCannotBeBuiltIsReportedInTheErrorBoxAndTheProgramEnds) {
  struct Case {
    const char* Window;
    LPCSTR Type;
    const char* Resource;
    std::string Bytes;
  };
  const Case cases[] = {
      // An icon directory that lists no image.
      {"the settings window, whose tray icon has no image", RT_GROUP_ICON, "MAINICON", std::string("\0\0\1\0\0\0", 6)},
      // A bitmap cut off inside its header.
      {"the About box, whose product picture is cut off", RT_BITMAP, "PRODUCTPICTURE", std::string("\x28\0\0\0", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Window);
    FExe = KorvexProcess::Install(kProgramDir);
    ASSERT_TRUE(DamageResource(FExe, c.Type, c.Resource, c.Bytes));
    DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
    errorBox.SetBeforeAnswer([&](HWND shown) {
      EXPECT_TRUE(PumpMessagesUntil([&] { return ScreenShowsPaint(shown); }));
      SaveScreenPng(ArtefactsDirectory() + "program-unbuilt-" + c.Resource + ".png");
    });
    KorvexProcess program(FExe);
    // The box comes, or the program ends without one.
    ASSERT_TRUE(
        PumpMessagesUntil([&] { return errorBox.Count() > 0 || !program.Running(); }, std::chrono::seconds(20)));
    if (errorBox.Count() == 0) {
      ADD_FAILURE() << "the program ended with no error box";
      continue;
    }
    const SeenDialog box = errorBox.Seen().front();
    EXPECT_EQ(box.Text, std::string("Resource ") + c.Resource + " not found.");
    // The error box, which the application window owns.
    EXPECT_EQ(box.OwnerProcess, program.Id());
    EXPECT_EQ(box.OwnerClass, "TApplication");
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_NE(program.ExitCode(), 0u);
    EXPECT_EQ(errorBox.Count(), 1u);
  }
}

// Names that the file system keeps apart, though a reader of the language takes each pair for
// one word: each is a row of its own, both kept by the close, and "WallNumber" finds the second
// of them again. Only letters that differ in case alone are the same name.
TEST_F(ProgramTest, NamesTheFileSystemKeepsApartAreRowsOfTheirOwnAndTheCurrentOneIsFoundAgain) {
  const std::wstring folder = WideOfAnsi(MakeTemporaryDirectory("program-distinct-names"));
  const struct {
    const char* what;
    std::wstring first, second;
  } pairs[] = {
      {"sharp s and ss", L"stra\u00DFe.bmp", L"strasse.bmp"},
      {"a ligature and its letters", L"\u00E6.bmp", L"ae.bmp"},
      {"precomposed and decomposed", L"caf\u00E9.bmp", L"cafe\u0301.bmp"},
      {"full width and ASCII", L"\uFF21.bmp", L"A.bmp"},
      {"a soft hyphen", L"a\u00ADb.bmp", L"ab.bmp"},
      {"Cyrillic yo and ye", L"\u0451\u043B\u043A\u0430.bmp", L"\u0435\u043B\u043A\u0430.bmp"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.what);
    const std::wstring first = folder + pair.first, second = folder + pair.second;
    WriteWideNamedFile(first, BitmapOfWidth(1));
    WriteWideNamedFile(second, BitmapOfWidth(2));
    const std::string list = "[Files]\r\n" + Utf8OfWide(first) + "=0\r\n" + Utf8OfWide(second) + "=1\r\n";
    WriteFileBytes(ListFile(), list);
    StoreSettings({{"Hour", 0}, {"Minute", 30}, {"Second", 0}, {"Timer", 0}, {"Loading", 1}});
    StoreWallNumber(second);
    DeleteFileA(WorkBitmap().c_str());
    DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
    KorvexProcess program(FExe);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(RowCountOf(PictureListOf(ShowSettingsWindow(main))), 2);
    EXPECT_TRUE(PumpMessagesUntil([] { return WorkBitmapWidth() == 2; }, std::chrono::seconds(20)))
        << "the work bitmap is " << WorkBitmapWidth() << " pixels wide";
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(list, ReadFileBytes(ListFile()));
    EXPECT_EQ(errorBox.Count(), 0u) << (errorBox.Count() ? errorBox.Seen()[0].Text : "");
  }
}

// Pictures whose names the code page cannot hold at all (each would read as "??.bmp"): the
// change at each start shows the next of them, in list order, and "WallNumber" holds the real
// name of the next one, as a text value.
TEST_F(ProgramTest, EachStartShowsTheNextPictureWhateverItsName) {
  const std::wstring folder = WideOfAnsi(MakeTemporaryDirectory("program-current-names"));
  const std::wstring names[] = {L"\U0001F600.bmp", L"\U0001F601.bmp", L"\U0001F602.bmp"};
  std::string list = "[Files]\r\n";
  for (int i = 0; i < 3; ++i) {
    WriteWideNamedFile(folder + names[i], BitmapOfWidth(i + 1));
    list += Utf8OfWide(folder + names[i]) + "=0\r\n";
  }
  WriteFileBytes(ListFile(), list);
  StoreSettings({{"Hour", 0}, {"Minute", 30}, {"Second", 0}, {"Timer", 0}, {"Loading", 1}}, "");
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    DeleteFileA(WorkBitmap().c_str());
    KorvexProcess program(FExe);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(PumpMessagesUntil([&] { return WorkBitmapWidth() == start + 1; }, std::chrono::seconds(20)))
        << "the work bitmap is " << WorkBitmapWidth() << " pixels wide";
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit());
    const StoredWideText current = StoredWallNumber();
    EXPECT_EQ(current.Type, static_cast<DWORD>(REG_SZ));
    EXPECT_TRUE(current.Text == folder + names[(start + 1) % 3]) << Utf8OfWide(current.Text);
  }
}

// The program in a folder whose name the code page cannot hold, as a user unpacks or installs
// it: it reads the list file beside itself, takes added rows, and "Выход" writes them there and
// ends the program; the start-up shortcut, in the Startup folder of a user whose name the code
// page cannot hold either, names the program and its folder by their real names.
TEST_F(ProgramTest, AProgramFolderNamedOutsideTheCodePageKeepsTheListAndTheShortcut) {
  const std::string root = MakeTemporaryDirectory("program-folder-names");
  const std::wstring startup = MakeStartupFolderIn(WideOfAnsi(root) + L"Zo\u00EB\\Start Menu\\Programs");
  const std::wstring link = startup + L"\\Solvanta Tapestrel.lnk";
  const std::string picture = root + "added.bmp";
  WriteFileBytes(picture, BitmapOfWidth(1));
  const std::wstring folders[] = {L"C:\\Zo\u00EB\\", L"C:\\\u0398\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1 \u03A9\\Обои\\"};
  for (const std::wstring& folder : folders) {
    SCOPED_TRACE(Utf8OfWide(folder));
    DeleteSolvantaKey();
    WriteDefaultSettingsWith({{"OnStart", 1}});
    DeleteFileW(link.c_str());
    const std::wstring exe = KorvexProcess::Install(folder);
    const std::wstring listFile = folder + L"korvex.ini";
    WriteWideNamedFile(listFile, kList);

    DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
    KorvexProcess program(exe);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ShowSettingsWindow(main);
    EXPECT_EQ(RowCountOf(PictureListOf(main)), 2) << "the list file beside the program was read";
    ASSERT_TRUE(AddThroughTheOpenDialog(program, main, {WideOfAnsi(picture)}, 3));
    ShowWindow(main, SW_HIDE);
    ASSERT_TRUE(ChooseFromTrayMenu(program, kTrayMenuExit));
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_EQ(errorBox.Count(), 0u) << (errorBox.Count() ? errorBox.Seen()[0].Text : "");

    UniqueFile file(CreateFileW(listFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    std::string saved(4096, '\0');
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file.Get(), saved.data(), static_cast<DWORD>(saved.size()), &read, nullptr));
    saved.resize(read);
    EXPECT_EQ(std::string(kList) + picture + "=0\r\n", saved);

    const ShortcutContent shortcut = ReadShortcut(link);
    ASSERT_TRUE(shortcut.Loaded);
    EXPECT_TRUE(shortcut.WidePath == exe) << Utf8OfWide(shortcut.WidePath);
    EXPECT_TRUE(shortcut.WideWorkingDirectory == folder) << Utf8OfWide(shortcut.WideWorkingDirectory);
  }
  DeleteFileW(link.c_str());
}

namespace {

// Selects the given rows of the program's list view alone, as clicks would: the item states go
// through memory of the program's own, where the list view reads them.
bool SelectRowsOf(const KorvexProcess& program, HWND list, const std::vector<int>& rows) {
  void* remote = VirtualAllocEx(program.Process(), nullptr, sizeof(LVITEMA), MEM_COMMIT, PAGE_READWRITE);
  if (!remote) return false;
  const auto setState = [&](int row, UINT state) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = state;
    DWORD_PTR result = 0;
    return WriteProcessMemory(program.Process(), remote, &item, sizeof(item), nullptr) &&
           SendMessageTimeoutA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote),
                               SMTO_ABORTIFHUNG, 10000, &result) &&
           result;
  };
  bool done = setState(-1, 0);
  for (int row : rows) done = setState(row, LVIS_SELECTED | LVIS_FOCUSED) && done;
  VirtualFreeEx(program.Process(), remote, 0, MEM_RELEASE);
  return done && static_cast<int>(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0)) == static_cast<int>(rows.size());
}

// The delete button: the third of the tool buttons above the preview, from the left.
HWND DeleteButtonOf(HWND main) {
  HWND group = FindWindowExA(main, nullptr, nullptr, " Список фоновых изображений: ");
  std::vector<std::pair<LONG, HWND>> buttons;
  for (HWND child = FindWindowExA(group, nullptr, "KorvexSpeedButton", nullptr); child;
       child = FindWindowExA(group, child, "KorvexSpeedButton", nullptr)) {
    RECT r;
    GetWindowRect(child, &r);
    buttons.emplace_back(r.left, child);
  }
  std::sort(buttons.begin(), buttons.end());
  return buttons.size() >= 3 ? buttons[2].second : nullptr;
}

// Deletes rows as a user does: selects them and clicks the delete button; true once the list
// view shows `left` rows.
bool DeleteThroughTheButton(const KorvexProcess& program, HWND main, const std::vector<int>& rows, int left) {
  HWND list = PictureListOf(main);
  if (!SelectRowsOf(program, list, rows)) {
    ADD_FAILURE() << "the rows could not be selected";
    return false;
  }
  HWND button = DeleteButtonOf(main);
  if (!button) {
    ADD_FAILURE() << "no delete button";
    return false;
  }
  PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  return PumpMessagesUntil([&] { return RowCountOf(list) == left; });
}

std::string Utf16LittleEndian(const std::wstring& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::string Utf16BigEndian(const std::wstring& text) {
  std::string bytes = Utf16LittleEndian(text);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

// The system's own words for an error, as the program's boxes give them.
std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = text ? text : "";
  LocalFree(text);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) result.pop_back();
  return result;
}

FILETIME LongAgo() {
  SYSTEMTIME then{};
  then.wYear = 2001;
  then.wMonth = 2;
  then.wDay = 3;
  FILETIME time{};
  SystemTimeToFileTime(&then, &time);
  return time;
}

// Dates the file long ago, so that a later write shows in its time.
void DateLongAgo(const std::string& path) {
  UniqueFile file(
      CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  const FILETIME time = LongAgo();
  ASSERT_TRUE(file && SetFileTime(file.Get(), nullptr, nullptr, &time));
}

bool WrittenSinceLongAgo(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return true;
  const FILETIME time = LongAgo();
  return CompareFileTime(&data.ftLastWriteTime, &time) != 0;
}

}  // namespace

// A backup tool, an editor or a virus scanner that holds the list file without sharing it
// through the whole start: the list is not read, the user hears why, and the close keeps the
// file as it was.
TEST_F(ProgramTest, AListFileHeldByAnotherProgramThroughTheStartIsToldOfAndKept) {
  FileHolder holder(ListFile());
  ASSERT_TRUE(holder.Holding());
  DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
  DialogWatcher notSaved("Предупреждение", IDOK, 0);
  KorvexProcess program(FExe);
  ASSERT_TRUE(errorBox.WaitForCount(1, std::chrono::seconds(20)));
  holder.Release();
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  const std::string text = errorBox.Seen()[0].Text;
  EXPECT_NE(text.find(ListFile()), std::string::npos) << text;
  EXPECT_NE(text.find(SystemErrorText(ERROR_SHARING_VIOLATION)), std::string::npos) << text;
  ShowSettingsWindow(main);
  EXPECT_EQ(RowCountOf(PictureListOf(main)), 0);
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);
  EXPECT_EQ(errorBox.Count(), 1u);
  // Nothing was added, so nothing was lost: the close has nothing to tell.
  EXPECT_EQ(notSaved.Count(), 0u);
}

// Line ends of other editors: CR alone (an old Mac editor's), LF alone, and a mix. The rows are
// read, and a close with no action of the user leaves every byte; a delete takes just its line.
TEST_F(ProgramTest, AListFileWithLineEndsOfAnyKindIsReadAndKeptAsItIs) {
  const struct {
    const char* what;
    std::string list;
    std::string afterDeletingTheFirst;
  } cases[] = {
      {"CR", "[Files]\rC:\\pics\\a.bmp=0\rC:\\pics\\b.bmp=1\r", "[Files]\rC:\\pics\\b.bmp=1\r"},
      {"LF", "[Other]\nX=1\n[Files]\nC:\\pics\\a.bmp=0\nC:\\pics\\b.bmp=1\n",
       "[Other]\nX=1\n[Files]\nC:\\pics\\b.bmp=1\n"},
      {"mixed", "[Files]\rC:\\pics\\a.bmp=0\r\nC:\\pics\\b.bmp=1\n[Other]\rX=1",
       "[Files]\rC:\\pics\\b.bmp=1\n[Other]\rX=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool deleting : {false, true}) {
      WriteFileBytes(ListFile(), c.list);
      DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
      KorvexProcess program(FExe);
      HWND main = program.WaitForMainWindow();
      ASSERT_NE(main, nullptr);
      ShowSettingsWindow(main);
      EXPECT_TRUE(PumpMessagesUntil([&] { return RowCountOf(PictureListOf(main)) == 2; }))
          << RowCountOf(PictureListOf(main)) << " rows";
      if (deleting && !DeleteThroughTheButton(program, ShowSettingsWindow(main), {0}, 1)) ADD_FAILURE() << "no delete";
      PostMessageA(main, WM_CLOSE, 0, 0);
      ASSERT_TRUE(program.WaitForExit());
      EXPECT_EQ(ReadFileBytes(ListFile()), deleting ? c.afterDeletingTheFirst : c.list);
      EXPECT_EQ(errorBox.Count(), 0u);
    }
  }
}

// A list file in UTF-16, in either byte order, with lines that another editor wrote its own
// way (blanks around "=", a comment, a second section): a close with no action of the user
// writes nothing at all, and deleting rows takes just their lines, every other byte staying.
TEST_F(ProgramTest, AListFileInUtf16LosesJustTheDeletedRowsAndIsNotWrittenWhenNothingChanged) {
  const std::wstring other = L"[Other]\r\nName = Ключ\r\n; note\r\n";
  const std::wstring head = L"\xFEFF" + other + L"[Files]\r\n; mine\r\n";
  const std::wstring a = L"C:\\pics\\café.jpg=0\r\n", b = L"C:\\pics\\Ωmega.jpg = 1\r\n", c = L"C:\\sea.jpg=2\r\n",
                     d = L"C:\\pics\\Θάλασσα.jpg=1\r\n";
  const std::wstring tail = L"[Last]\r\nX=1\r\n";
  const std::wstring before = head + a + b + c + d + tail;
  const std::wstring afterDelete = head + a + d + tail;
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    const auto bytesOf = [&](const std::wstring& text) {
      return bigEndian ? Utf16BigEndian(text) : Utf16LittleEndian(text);
    };
    WriteFileBytes(ListFile(), bytesOf(before));
    DateLongAgo(ListFile());
    {
      KorvexProcess program(FExe);
      HWND main = program.WaitForMainWindow();
      ASSERT_NE(main, nullptr);
      ShowSettingsWindow(main);
      EXPECT_TRUE(PumpMessagesUntil([&] { return RowCountOf(PictureListOf(main)) == 4; }))
          << RowCountOf(PictureListOf(main)) << " rows";
      PostMessageA(main, WM_CLOSE, 0, 0);
      ASSERT_TRUE(program.WaitForExit());
    }
    EXPECT_FALSE(WrittenSinceLongAgo(ListFile())) << "a close with the rows as they were writes nothing";
    EXPECT_TRUE(ReadFileBytes(ListFile()) == bytesOf(before));
    {
      DialogWatcher errorBox("Solvanta' Tapestrel", IDOK, 0);
      KorvexProcess program(FExe);
      HWND main = program.WaitForMainWindow();
      ASSERT_NE(main, nullptr);
      EXPECT_TRUE(DeleteThroughTheButton(program, ShowSettingsWindow(main), {1, 2}, 2));
      PostMessageA(main, WM_CLOSE, 0, 0);
      ASSERT_TRUE(program.WaitForExit());
      EXPECT_EQ(errorBox.Count(), 0u);
    }
    const std::string saved = ReadFileBytes(ListFile());
    // (Wide texts outside 1251 stay out of the check macros, which quote their code in 1251.)
    EXPECT_TRUE(saved == bytesOf(afterDelete))
        << saved.size() << " bytes, " << bytesOf(afterDelete).size() << " expected";
    EXPECT_TRUE(NamesBeside(ListFile()).empty());
  }
}
