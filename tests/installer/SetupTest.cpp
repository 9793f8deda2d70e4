// The release's setup program, run as a user or a deployment tool runs it: installing, installing
// over a running copy, and uninstalling through the entry it leaves in the system.

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/DialogWatcher.h"
#include "support/HelpViewerWindow.h"
#include "support/KorvexProcess.h"
#include "support/ProgramPlaces.h"
#include "support/ScreenCapture.h"
#include "support/ShellLinkReader.h"
#include "support/StartupFolder.h"
#include "support/StoredSettings.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "ui/upTrayIcon/TrayIconTestSupport.h"

namespace {

// The program's folder as the system names it: without the closing backslash.
const std::string kInstalledFolder(kProgramDir, sizeof(kProgramDir) - 2);
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Solvanta Tapestrel";

std::string InProgramDir(const std::string& name) { return kProgramDir + name; }
std::string InstalledProgram() { return InProgramDir("korvex.exe"); }

std::string SetupProgram() { return WindowsPathOf(EnvironmentValue("KORVEX_SETUP")); }

std::string ShellFolder(int folder) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}
std::string StartMenuEntry() { return ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\Solvanta Tapestrel.lnk"; }

std::string WorkBitmap() { return WorkBitmapPath(); }

// The names in a folder.
std::set<std::string> FilesIn(const std::string& directory) {
  const std::vector<std::string> names = NamesMatching(directory + "\\*");
  return {names.begin(), names.end()};
}

std::string MachineText(const char* name) {
  char text[1024] = {};
  DWORD size = sizeof(text);
  if (RegGetValueA(HKEY_LOCAL_MACHINE, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return "(missing)";
  return text;
}

bool MachineNumber(const char* name, DWORD& value) {
  DWORD size = sizeof(value);
  return RegGetValueA(HKEY_LOCAL_MACHINE, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
         ERROR_SUCCESS;
}

bool KeyExists(HKEY root, const char* path) {
  HKEY key;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The four numbers of a file's version information, "" when it has none.
std::string FileVersionOf(const std::string& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  if (size == 0) return "";
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(file.c_str(), 0, size, data.data())) return "";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed) return "";
  return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

// A command line run with every process it starts (the uninstaller runs on from a copy of
// itself, the setup's last page starts the program), so a test can wait for its end.
class ProcessTree {
public:
  explicit ProcessTree(std::string commandLine) : FJob(CreateJobObjectA(nullptr, nullptr)) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &info)) {
      ADD_FAILURE() << "cannot start " << commandLine;
      return;
    }
    FProcess.Reset(info.hProcess);
    FId = info.dwProcessId;
    UniqueKernelHandle thread(info.hThread);
    AssignProcessToJobObject(FJob.Get(), FProcess.Get());
    ResumeThread(thread.Get());
  }
  // Until the first process has ended, and with `all` every process it started too.
  bool WaitForEnd(bool all, std::chrono::milliseconds timeout = std::chrono::minutes(3)) {
    if (!FProcess) return false;
    return PumpMessagesUntil(
        [&] {
          JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
          QueryInformationJobObject(FJob.Get(), JobObjectBasicAccountingInformation, &accounting, sizeof(accounting),
                                    nullptr);
          return WaitForSingleObject(FProcess.Get(), 0) == WAIT_OBJECT_0 && (!all || accounting.ActiveProcesses == 0);
        },
        timeout);
  }
  DWORD ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(FProcess.Get(), &code);
    return code;
  }
  DWORD Id() const { return FId; }

private:
  UniqueKernelHandle FJob;
  UniqueKernelHandle FProcess;
  DWORD FId = 0;
};

// The process that started a process, 0 when it is not known.
DWORD ParentOf(DWORD process) {
  UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL found = Process32First(snapshot.Get(), &entry); found; found = Process32Next(snapshot.Get(), &entry))
    if (entry.th32ProcessID == process) return entry.th32ParentProcessID;
  return 0;
}

struct RunResult {
  bool Ended = false;
  DWORD ExitCode = STILL_ACTIVE;
};
RunResult RunToTheEnd(const std::string& commandLine) {
  ProcessTree tree(commandLine);
  RunResult result;
  result.Ended = tree.WaitForEnd(true);
  result.ExitCode = tree.ExitCode();
  return result;
}

RunResult RunSetupSilently() { return RunToTheEnd("\"" + SetupProgram() + "\" /S"); }

// The hidden window of a process that the shell knows its tray icon by.
HWND TrayIconWindowOf(DWORD process) {
  return FirstTopLevelWindow([&](HWND window) {
    return ProcessOfWindow(window) == process && IsWindowOfClass(window, "KorvexUtilityWindow") && IconInTray(window);
  });
}

// The text of another process's control, as the control itself gives it.
std::string ControlText(HWND control) {
  char text[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(control, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      &copied);
  return text;
}

// The visible controls of a window, at any depth (a page lies in a dialog of its own).
std::vector<HWND> VisibleControlsOf(HWND window) {
  std::vector<HWND> controls;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM param) WINAPI -> BOOL {
        if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}

HWND VisibleControlWithText(HWND window, const std::string& text) {
  for (HWND control : VisibleControlsOf(window))
    if (ControlText(control) == text) return control;
  return nullptr;
}

HWND VisibleControlOfClass(HWND window, const char* className) {
  for (HWND control : VisibleControlsOf(window))
    if (IsWindowOfClass(control, className)) return control;
  return nullptr;
}

// The wizard window of the setup program or of the uninstaller, by its caption.
HWND WizardWindow(const std::string& caption) {
  return FirstTopLevelWindow([&](HWND window) {
    return ProcessOfWindow(window) != GetCurrentProcessId() && IsWindowVisible(window) &&
           IsWindowOfClass(window, "#32770") && TextOf(window) == caption;
  });
}

// A page of the wizard is known by the text of its forward button, once that can be pressed;
// its controls may come a moment later. (The page of the work in progress, which names its
// button before it disables it, is passed by itself to the last page.)
bool WaitForPage(HWND wizard, const std::string& forwardText) {
  return PumpMessagesUntil(
      [&] {
        HWND forward = GetDlgItem(wizard, IDOK);
        return forward && IsWindowEnabled(forward) && ControlText(forward) == forwardText;
      },
      std::chrono::seconds(60));
}

void PressForward(HWND wizard) {
  PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(wizard, IDOK)));
}

// A picture of the wizard's page for people to look at, once the wizard has nothing left to paint.
void SavePage(HWND wizard, const std::string& name) {
  const auto painted = [&] {
    if (GetUpdateRect(wizard, nullptr, FALSE)) return false;
    for (HWND control : VisibleControlsOf(wizard))
      if (GetUpdateRect(control, nullptr, FALSE)) return false;
    return true;
  };
  PumpMessagesUntil(painted);
  RECT area{};
  GetWindowRect(wizard, &area);
  SaveScreenPng(ArtefactsDirectory() + name + ".png", &area);
}

// The program's application window in another process started from `program`, or none.
HWND ApplicationWindowOf(const std::string& program) {
  return FirstTopLevelWindow([&](HWND window) {
    if (!IsWindowOfClass(window, "TApplication") || ProcessOfWindow(window) == GetCurrentProcessId()) return false;
    UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessOfWindow(window)));
    char image[MAX_PATH] = {};
    DWORD size = sizeof(image);
    return process && QueryFullProcessImageNameA(process.Get(), 0, image, &size) &&
           lstrcmpiA(image, program.c_str()) == 0;
  });
}

const char kList[] = "[Files]\r\nC:\\Pictures\\sea.jpg=0\r\nC:\\Pictures\\wood.bmp=1\r\n";

class SetupTest : public testing::Test {
protected:
  // Each case starts on a machine where the program was never installed.
  void SetUp() override {
    for (const std::string& name : FilesIn(kInstalledFolder)) {
      SetFileAttributesA(InProgramDir(name).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(InProgramDir(name).c_str());
    }
    RemoveDirectoryA(kInstalledFolder.c_str());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kUninstallKey);
    DeleteFileA(StartMenuEntry().c_str());
    DeleteFileA(StartupShortcut().c_str());
    DeleteSolvantaKey();
  }
};

// A running copy of the installed program whose close sequence fails: once its main window has
// come its settings key is deleted, so that the close fails at the first setting and the
// program stays, with its error box, which ErrorBox answers.
struct CopyThatCannotClose {
  KorvexProcess Running{InstalledProgram()};
  const bool Started = Running.WaitForMainWindow() != nullptr;
  std::optional<DialogWatcher> ErrorBox;

  CopyThatCannotClose() {
    if (!Started) return;
    DeleteUserKey(kKorvexKey);
    ErrorBox.emplace("Solvanta' Tapestrel", IDOK, Running.Id());
  }

  // Once the key is back the close goes through.
  void CloseAfterAll() {
    HKEY settings;
    RegCreateKeyExA(HKEY_CURRENT_USER, kKorvexKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &settings, nullptr);
    RegCloseKey(settings);
    PostMessageA(Running.FindWindowOfClass("TApplication"), WM_CLOSE, 0, 0);
    EXPECT_TRUE(Running.WaitForExit());
  }
};

TEST_F(SetupTest, ASilentInstallPutsTheProgramAndItsEntriesInPlaceAndTheProgramStarts) {
  const RunResult setup = RunSetupSilently();
  ASSERT_TRUE(setup.Ended);
  EXPECT_EQ(setup.ExitCode, 0u);
  EXPECT_EQ(ApplicationWindowOf(InstalledProgram()), nullptr) << "a first silent install started the program";

  EXPECT_EQ(FilesIn(kInstalledFolder), (std::set<std::string>{"korvex.chm", "korvex.exe", "uninstall.exe"}));
  const std::string released = WindowsPathOf(EnvironmentValue("KORVEX_RELEASE_PROGRAM"));
  EXPECT_TRUE(ReadFileBytes(InstalledProgram()) == ReadFileBytes(released))
      << "the setup installs another program than the release's";
  // The help lies beside the program, where the program looks for it.
  EXPECT_TRUE(ReadFileBytes(InProgramDir("korvex.chm")) == ReadFileBytes(BuiltHelpFile()))
      << "the setup installs another help than the build's";
  // The setup program and the program it installs carry the same version.
  EXPECT_EQ(FileVersionOf(SetupProgram()), "2.51.0.0");
  EXPECT_EQ(FileVersionOf(InstalledProgram()), "2.51.0.0");

  const ShortcutContent entry = ReadShortcut(StartMenuEntry());
  ASSERT_TRUE(entry.Loaded) << StartMenuEntry();
  EXPECT_EQ(entry.Path, InstalledProgram());
  EXPECT_EQ(entry.WorkingDirectory, kInstalledFolder);

  EXPECT_EQ(MachineText("DisplayName"), "Solvanta Tapestrel");
  EXPECT_EQ(MachineText("DisplayVersion"), "2.51");
  EXPECT_EQ(MachineText("Publisher"), "Solvanta");
  EXPECT_EQ(MachineText("DisplayIcon"), InstalledProgram() + ",0");
  EXPECT_EQ(MachineText("InstallLocation"), kInstalledFolder);
  EXPECT_EQ(MachineText("UninstallString"), "\"" + InProgramDir("uninstall.exe") + "\"");
  // Run in place, the uninstaller ends when it is done, with its own exit code.
  EXPECT_EQ(MachineText("QuietUninstallString"), "\"" + InProgramDir("uninstall.exe") + "\" /S _?=" + kInstalledFolder);
  DWORD sizeKb = 0;
  ASSERT_TRUE(MachineNumber("EstimatedSize", sizeKb));
  WIN32_FILE_ATTRIBUTE_DATA program{};
  ASSERT_TRUE(GetFileAttributesExA(InstalledProgram().c_str(), GetFileExInfoStandard, &program));
  EXPECT_GE(sizeKb, program.nFileSizeLow / 1024);
  EXPECT_LT(sizeKb, 2 * (program.nFileSizeLow / 1024) + 1024);

  // Opened as a click on the Start menu entry opens it, the program lives in the tray.
  SHELLEXECUTEINFOA open{};
  open.cbSize = sizeof(open);
  open.fMask = SEE_MASK_NOASYNC;
  const std::string entryFile = StartMenuEntry();
  open.lpFile = entryFile.c_str();
  open.nShow = SW_SHOWNORMAL;
  ASSERT_TRUE(ShellExecuteExA(&open));
  HWND started = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (started = ApplicationWindowOf(InstalledProgram())) != nullptr; },
                                std::chrono::seconds(30)));
  EXPECT_TRUE(PumpMessagesUntil([&] { return TrayIconWindowOf(ProcessOfWindow(started)) != nullptr; }));
  SaveScreenPng(ArtefactsDirectory() + "installed-program-tray.png");
  UniqueKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, ProcessOfWindow(started)));
  PostMessageA(started, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.Get(), 20000), WAIT_OBJECT_0);
}

TEST_F(SetupTest, AnInstallOverARunningCopyEndsItThroughItsCloseSequenceAndKeepsItsList) {
  ASSERT_EQ(RunSetupSilently().ExitCode, 0u);
  WriteFileBytes(ListFile(), kList);
  KorvexProcess running(InstalledProgram());
  ASSERT_NE(running.WaitForMainWindow(), nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return TrayIconWindowOf(running.Id()) != nullptr; }));
  // The running copy's list and settings now differ from what is stored: only its close
  // sequence puts them back.
  WriteFileBytes(ListFile(), "[Files]\r\nC:\\Pictures\\other.jpg=2\r\n");
  HKEY settings;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKorvexKey, 0, KEY_ALL_ACCESS, &settings), ERROR_SUCCESS);
  RegDeleteValueA(settings, "Minute");
  RegCloseKey(settings);

  ProcessTree setup("\"" + SetupProgram() + "\" /S");
  ASSERT_TRUE(setup.WaitForEnd(false));
  EXPECT_EQ(setup.ExitCode(), 0u);
  ASSERT_TRUE(running.WaitForExit(std::chrono::seconds(0))) << "the setup ended before the running copy";
  EXPECT_EQ(running.ExitCode(), 0u) << "the copy did not end by itself";
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);
  DWORD minute = 0, size = sizeof(minute);
  EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, kKorvexKey, "Minute", RRF_RT_REG_DWORD, nullptr, &minute, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(minute, 30u);
  EXPECT_EQ(FilesIn(kInstalledFolder),
            (std::set<std::string>{"korvex.chm", "korvex.exe", "korvex.ini", "uninstall.exe"}));

  // The setup starts the copy it closed again, as the user's shell starts a program, and the
  // new copy starts with that list.
  HWND updated = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (updated = ApplicationWindowOf(InstalledProgram())) != nullptr; },
                                std::chrono::seconds(30)))
      << "the closed copy was not started again";
  const DWORD updatedProcess = ProcessOfWindow(updated);
  EXPECT_NE(ParentOf(updatedProcess), setup.Id()) << "the setup started the program itself";
  EXPECT_TRUE(PumpMessagesUntil([&] { return TrayIconWindowOf(updatedProcess) != nullptr; }));
  UniqueKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, updatedProcess));
  PostMessageA(updated, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.Get(), 20000), WAIT_OBJECT_0);
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);
}

TEST_F(SetupTest, ACopyWhoseCloseFailsIsNeverKilledAndTheSilentSetupStops) {
  ASSERT_EQ(RunSetupSilently().ExitCode, 0u);
  WriteFileBytes(ListFile(), kList);
  CopyThatCannotClose copy;
  ASSERT_TRUE(copy.Started);
  // The installed file gets a time of its own: a file the setup writes has the build's time.
  FILETIME marked{};
  SYSTEMTIME day{2001, 1, 1, 1, 12, 0, 0, 0};
  SystemTimeToFileTime(&day, &marked);
  {
    UniqueKernelHandle installed(CreateFileA(InstalledProgram().c_str(), FILE_WRITE_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(SetFileTime(installed.Get(), nullptr, nullptr, &marked));
  }

  const RunResult setup = RunSetupSilently();
  ASSERT_TRUE(setup.Ended);
  EXPECT_EQ(setup.ExitCode, 2u) << "the setup did not stop";
  ASSERT_TRUE(copy.ErrorBox->WaitForCount(1));
  EXPECT_EQ(copy.ErrorBox->Seen().front().Text, "Failed to set data for 'ViewWall'");
  EXPECT_TRUE(copy.Running.Running());
  WIN32_FILE_ATTRIBUTE_DATA after{};
  ASSERT_TRUE(GetFileAttributesExA(InstalledProgram().c_str(), GetFileExInfoStandard, &after));
  EXPECT_EQ(CompareFileTime(&marked, &after.ftLastWriteTime), 0) << "the program was replaced";

  copy.CloseAfterAll();
}

TEST_F(SetupTest, ASilentUninstallLeavesNothingOfTheProgramButTheListAndTheSettings) {
  ASSERT_EQ(RunSetupSilently().ExitCode, 0u);
  WriteFileBytes(ListFile(), kList);
  // The program starts with Windows: its close sequence writes the start-up shortcut.
  StoreSettings({{"OnStart", 1}});
  WriteFileBytes(WorkBitmap(), "the desktop's picture");
  WriteFileBytes(StartupShortcut(), "a shortcut of an earlier close");
  KorvexProcess running(InstalledProgram());
  ASSERT_NE(running.WaitForMainWindow(), nullptr);
  // Its list differs from the stored one until it closes.
  ASSERT_TRUE(DeleteFileA(ListFile().c_str()));

  // A deployment tool waits for the command it was given, then looks.
  const std::string quiet = MachineText("QuietUninstallString");
  ProcessTree uninstall(quiet);
  ASSERT_TRUE(uninstall.WaitForEnd(false)) << quiet;
  EXPECT_EQ(uninstall.ExitCode(), 0u);
  ASSERT_TRUE(running.WaitForExit(std::chrono::seconds(0))) << "the uninstall ended before the running copy";
  EXPECT_EQ(running.ExitCode(), 0u);
  // The uninstaller's own file, which it cannot delete while it runs, goes once it has ended.
  std::set<std::string> left = FilesIn(kInstalledFolder);
  left.erase("uninstall.exe");
  EXPECT_EQ(left, std::set<std::string>{"korvex.ini"});
  EXPECT_FALSE(FileExists(StartMenuEntry()));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  ASSERT_TRUE(uninstall.WaitForEnd(true));

  EXPECT_EQ(FilesIn(kInstalledFolder), std::set<std::string>{"korvex.ini"});
  EXPECT_EQ(ReadFileBytes(ListFile()), kList);
  EXPECT_FALSE(FileExists(StartMenuEntry()));
  EXPECT_FALSE(FileExists(StartupShortcut()));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  DWORD onStart = 0, size = sizeof(onStart);
  EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, kKorvexKey, "OnStart", RRF_RT_REG_DWORD, nullptr, &onStart, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(onStart, 1u);
  EXPECT_EQ(ReadFileBytes(WorkBitmap()), "the desktop's picture");
}

TEST_F(SetupTest, ASilentUninstallThatCannotCloseTheRunningCopyFailsAndRemovesNothing) {
  ASSERT_EQ(RunSetupSilently().ExitCode, 0u);
  WriteFileBytes(ListFile(), kList);
  CopyThatCannotClose copy;
  ASSERT_TRUE(copy.Started);
  const std::set<std::string> installed = FilesIn(kInstalledFolder);

  const std::string quiet = MachineText("QuietUninstallString");
  ProcessTree uninstall(quiet);
  ASSERT_TRUE(uninstall.WaitForEnd(false)) << quiet;
  EXPECT_NE(uninstall.ExitCode(), 0u) << "the uninstall reports success";
  ASSERT_TRUE(uninstall.WaitForEnd(true));
  ASSERT_TRUE(copy.ErrorBox->WaitForCount(1));
  EXPECT_TRUE(copy.Running.Running());
  EXPECT_EQ(FilesIn(kInstalledFolder), installed);
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_TRUE(FileExists(StartMenuEntry()));

  copy.CloseAfterAll();
}

TEST_F(SetupTest, ThroughItsPagesTheSetupInstallsIntoTheChosenFolderAndStartsTheProgram) {
  const std::string chosen = "C:\\Tapestrel";
  ProcessTree setup("\"" + SetupProgram() + "\"");
  HWND wizard = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (wizard = WizardWindow("Установка Solvanta Tapestrel")) != nullptr; },
                                std::chrono::seconds(60)));

  ASSERT_TRUE(WaitForPage(wizard, "&Далее >"));
  SavePage(wizard, "setup-1-welcome");
  PressForward(wizard);

  ASSERT_TRUE(WaitForPage(wizard, "&Установить"));
  HWND folder = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (folder = VisibleControlOfClass(wizard, "Edit")) != nullptr; }));
  EXPECT_EQ(ControlText(folder), kInstalledFolder);
  SavePage(wizard, "setup-2-folder");
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(folder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(chosen.c_str()), SMTO_ABORTIFHUNG, 5000,
                      &ignored);
  PressForward(wizard);

  ASSERT_TRUE(WaitForPage(wizard, "&Готово"));
  HWND start = nullptr;
  ASSERT_TRUE(PumpMessagesUntil(
      [&] { return (start = VisibleControlWithText(wizard, "Запустить Solvanta Tapestrel")) != nullptr; }));
  DWORD_PTR ticked = 0;
  SendMessageTimeoutA(start, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &ticked);
  EXPECT_EQ(ticked, static_cast<DWORD_PTR>(BST_CHECKED));
  SavePage(wizard, "setup-3-finish");
  PressForward(wizard);
  ASSERT_TRUE(setup.WaitForEnd(false));
  EXPECT_EQ(setup.ExitCode(), 0u);

  const std::string program = chosen + "\\korvex.exe";
  EXPECT_EQ(FilesIn(chosen), (std::set<std::string>{"korvex.chm", "korvex.exe", "uninstall.exe"}));
  EXPECT_FALSE(FileExists(InstalledProgram()));
  EXPECT_EQ(MachineText("InstallLocation"), chosen);
  EXPECT_EQ(ReadShortcut(StartMenuEntry()).Path, program);
  // The last page started the installed program, which lives in the tray, through the shell
  // as the user's desktop starts a program: not as a process of the elevated setup.
  HWND started = nullptr;
  ASSERT_TRUE(
      PumpMessagesUntil([&] { return (started = ApplicationWindowOf(program)) != nullptr; }, std::chrono::seconds(30)));
  EXPECT_NE(ParentOf(ProcessOfWindow(started)), setup.Id()) << "the setup started the program itself";
  EXPECT_TRUE(PumpMessagesUntil([&] { return TrayIconWindowOf(ProcessOfWindow(started)) != nullptr; }));
  UniqueKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, ProcessOfWindow(started)));
  PostMessageA(started, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.Get(), 20000), WAIT_OBJECT_0);

  // What the uninstall keeps of that folder goes too.
  EXPECT_EQ(RunToTheEnd(MachineText("QuietUninstallString")).ExitCode, 0u);
  DeleteFileA((chosen + "\\korvex.ini").c_str());
  RemoveDirectoryA(chosen.c_str());
}

TEST_F(SetupTest, ThroughItsPagesTheUninstallerRemovesTheListAndTheSettingsWhenTheUserClearsTheirBoxes) {
  ASSERT_EQ(RunSetupSilently().ExitCode, 0u);
  WriteFileBytes(ListFile(), kList);
  KorvexProcess running(InstalledProgram());
  ASSERT_NE(running.WaitForMainWindow(), nullptr);
  ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, kKorvexKey));

  ProcessTree uninstall(MachineText("UninstallString"));
  HWND wizard = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (wizard = WizardWindow("Удаление Solvanta Tapestrel")) != nullptr; },
                                std::chrono::seconds(60)));
  ASSERT_TRUE(WaitForPage(wizard, "&Далее >"));
  HWND keepList = nullptr, keepSettings = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    keepList = VisibleControlWithText(wizard, "Оставить список картинок (korvex.ini)");
    keepSettings = VisibleControlWithText(wizard, "Оставить настройки программы");
    return keepList && keepSettings;
  }));
  for (HWND box : {keepList, keepSettings}) {
    DWORD_PTR ticked = 0;
    SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &ticked);
    EXPECT_EQ(ticked, static_cast<DWORD_PTR>(BST_CHECKED)) << "both stay unless the user says otherwise";
  }
  SavePage(wizard, "uninstall-1-keep");
  for (HWND box : {keepList, keepSettings}) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(box, BM_SETCHECK, BST_UNCHECKED, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
  }
  PressForward(wizard);

  ASSERT_TRUE(WaitForPage(wizard, "Уд&алить"));
  SavePage(wizard, "uninstall-2-confirm");
  PressForward(wizard);
  ASSERT_TRUE(WaitForPage(wizard, "&Готово"));
  SavePage(wizard, "uninstall-3-finish");
  PressForward(wizard);
  ASSERT_TRUE(uninstall.WaitForEnd(true));
  EXPECT_EQ(uninstall.ExitCode(), 0u);

  ASSERT_TRUE(running.WaitForExit(std::chrono::seconds(0)));
  EXPECT_EQ(running.ExitCode(), 0u);
  EXPECT_EQ(GetFileAttributesA(kInstalledFolder.c_str()), INVALID_FILE_ATTRIBUTES) << "the program's folder stayed";
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSolvantaKey));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(FileExists(StartMenuEntry()));
}

}  // namespace
