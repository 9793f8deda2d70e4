// The main window's tray icon, as its description sets it, in Wine's real tray.

#include <gtest/gtest.h>

#include "support/KorvexProcess.h"
#include "support/MainFormSession.h"
#include "support/MenuDriver.h"
#include "support/MouseInput.h"
#include "support/ProgramPlaces.h"
#include "support/ScreenCapture.h"
#include "support/WineTestSupport.h"
#include "ui/main/FormMain.h"
#include "ui/upTrayIcon/TrayIconTestSupport.h"
#include "win/Application.h"
#include "win/Menus.h"

namespace {

// Notes, when the start sequence begins, whether the icon is already in the tray.
class TFormMainSeenAtCreate : public TFormMain {
public:
  explicit TFormMainSeenAtCreate(TComponent* AOwner) : TFormMain(AOwner) {
    FormMain = this;
    OnCreate = [this, startSequence = OnCreate](TObject* Sender) {
      IconInTrayAtCreate = TrayIcon && IconInTray(TrayIconProbe::Window(*TrayIcon));
      ApplicationHiddenAtCreate = !ApplicationWindowVisible();
      if (startSequence) startSequence(Sender);
    };
  }
  bool IconInTrayAtCreate = false;
  bool ApplicationHiddenAtCreate = false;
};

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

class TrayIconMainWindow : public testing::Test {
protected:
  void SetUp() override {
    ResetApplicationWindow();
    DeleteUserKey(kKorvexKey);
    RemoveListFile();
  }
  void TearDown() override { ResetApplicationWindow(); }
};

TEST_F(TrayIconMainWindow, IconIsInTheTrayBeforeTheStartSequenceAndGoesWithTheWindow) {
  ShellNotifyRecorder recorder;
  TFormMainSeenAtCreate* form = nullptr;
  Application.CreateForm(form);
  ASSERT_NE(form->TrayIcon, nullptr);
  HWND window = TrayIconProbe::Window(*form->TrayIcon);
  EXPECT_TRUE(form->IconInTrayAtCreate);
  EXPECT_TRUE(form->ApplicationHiddenAtCreate);
  EXPECT_TRUE(IconInTray(window));

  // As the description sets it.
  TupTrayIcon& tray = *form->TrayIcon;
  EXPECT_TRUE(tray.Active());
  EXPECT_EQ(tray.Options(), (TTrayIconOptions{tioHideAppToTray, tioHideIconWhenRestored}));
  EXPECT_EQ(tray.Options().Bits(), 3);
  EXPECT_EQ(tray.Hint(), "Solvanta' Tapestrel");
  EXPECT_EQ(tray.LeftButtonMenu(), nullptr);
  EXPECT_EQ(tray.RightButtonMenu(), form->PopupMenuMain);
  EXPECT_FALSE(tray.OnLeftClick());
  EXPECT_FALSE(tray.OnRightClick());
  EXPECT_TRUE(tray.OnDblClick());
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(tray.Icon()->Handle(), &info));
  BITMAP colour{};
  GetObjectA(info.hbmColor, sizeof(colour), &colour);
  // The image drawn for the size the notification area shows: the system's small icon.
  EXPECT_EQ(colour.bmWidth, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(colour.bmHeight, GetSystemMetrics(SM_CYSMICON));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  // What a user sees: the icon in the tray, no taskbar button for the program.
  EXPECT_TRUE(PumpMessagesUntil(TrayShowsTheProgramIcon));
  EXPECT_FALSE(TaskbarShowsButtonFor(Application.Handle()));
  for (HWND window : TaskbarButtonWindows()) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    EXPECT_NE(process, GetCurrentProcessId());
  }
  SaveScreenPng(ArtefactsDirectory() + "tray-icon.png");

  Application.DestroyForms();
  FormMain = nullptr;
  const auto calls = recorder.CallsFor(window);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().Message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_FALSE(IconInTray(window));
  EXPECT_TRUE(PumpMessagesUntil([] { return !TrayShowsTheProgramIcon(); }));
}

TEST_F(TrayIconMainWindow, RightClickOnTheIconOpensTheTrayMenu) {
  MainFormSession session;
  ASSERT_TRUE(PumpMessagesUntil(TrayShowsTheProgramIcon));
  const POINT icon = FirstTrayIconCentre();
  MenuDriver driver;
  driver.OnShown = [] { SaveScreenPng(ArtefactsDirectory() + "tray-menu.png"); };
  MouseClickAt(icon, MouseButton::Right);
  ASSERT_TRUE(PumpMessagesUntil([&] { return driver.TimesShown() == 1; }));
  const std::vector<std::pair<std::string, bool>> expected = {
      {"О программе...", false},
      {"Справка...", false},
      {"", true},
      {"Выход", false},
      {"", true},
      {"Старт", false},
      {"", true},
      {"Настройка...", false},
  };
  const auto& items = driver.Items();
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].Caption, expected[i].first);
    EXPECT_EQ(items[i].Separator, expected[i].second);
    EXPECT_FALSE(items[i].Disabled);
    EXPECT_FALSE(items[i].Default);
  }
}

// The top-level windows of a process with a class name, visible or not.
std::vector<HWND> WindowsOf(DWORD process, const char* className) {
  struct Search {
    DWORD Process;
    const char* ClassName;
    std::vector<HWND> Found;
  } search{process, className, {}};
  EnumWindows(
      [](HWND window, LPARAM param) WINAPI -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char name[64] = {};
        GetClassNameA(window, name, sizeof(name));
        if (owner == s.Process && std::string(name) == s.ClassName) s.Found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND VisibleWindowOf(DWORD process, const char* className) {
  for (HWND window : WindowsOf(process, className))
    if (IsWindowVisible(window)) return window;
  return nullptr;
}

TEST_F(TrayIconMainWindow, TheProgramLivesInTheTray) {
  KorvexProcess korvex(KorvexProcess::Install(MakeTemporaryDirectory("tray-program")));
  ASSERT_NE(korvex.WaitForMainWindow(), nullptr);
  // The hidden window that the shell knows the icon by.
  HWND iconWindow = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    for (HWND window : WindowsOf(korvex.Id(), "KorvexUtilityWindow"))
      if (IconInTray(window)) iconWindow = window;
    return iconWindow != nullptr;
  }));
  EXPECT_TRUE(PumpMessagesUntil(TrayShowsTheProgramIcon));
  EXPECT_EQ(VisibleWindowOf(korvex.Id(), "TFormMain"), nullptr);
  EXPECT_EQ(VisibleWindowOf(korvex.Id(), "TApplication"), nullptr);
  for (HWND window : TaskbarButtonWindows()) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    EXPECT_NE(process, korvex.Id());
  }
  SaveScreenPng(ArtefactsDirectory() + "program-tray.png");

  // Resting the pointer on the icon shows its tip.
  DWORD explorer = 0;
  GetWindowThreadProcessId(TrayWindow(), &explorer);
  const POINT icon = FirstTrayIconCentre();
  ASSERT_TRUE(PlacePointer(icon));
  HWND tip = nullptr;
  // The shell's tooltip shows the program's name. (The tip is the shell's window: its text is
  // asked of it, which GetWindowText does not do for another process's window.)
  const auto tipText = [](HWND window) {
    char text[128] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    return std::string(text);
  };
  std::string seen;
  EXPECT_TRUE(PumpMessagesUntil([&] {
    tip = VisibleWindowOf(explorer, "tooltips_class32");
    seen = tip ? tipText(tip) : std::string("no tip");
    return seen == "Solvanta' Tapestrel";
  })) << seen;
  SaveScreenPng(ArtefactsDirectory() + "program-tray-tip.png");

  // A right click opens the tray menu of the program.
  MouseClickAt(icon, MouseButton::Right);
  HWND menu = nullptr;
  EXPECT_TRUE(PumpMessagesUntil([&] { return (menu = VisibleWindowOf(korvex.Id(), "#32768")) != nullptr; }));
  SaveScreenPng(ArtefactsDirectory() + "program-tray-menu.png");
  // Escape closes it unchosen.
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  EXPECT_TRUE(PumpMessagesUntil([&] { return VisibleWindowOf(korvex.Id(), "#32768") == nullptr; }));
  EXPECT_TRUE(korvex.Running());
}

}  // namespace
