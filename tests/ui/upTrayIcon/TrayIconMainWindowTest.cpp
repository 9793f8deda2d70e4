// The main window's tray icon, as its description sets it, in Wine's real tray.

#include <gtest/gtest.h>

#include "support/MainFormSession.h"
#include "support/MenuDriver.h"
#include "support/MouseInput.h"
#include "support/ProgramPlaces.h"
#include "support/ScreenCapture.h"
#include "support/WineTestSupport.h"
#include "ui/main/FormMain.h"
#include "ui/upTrayIcon/TrayIconTestSupport.h"
#include "win/controls/Menus.h"
#include "win/window/Application.h"

namespace {

// Notes, when the start sequence begins, whether the icon is already in the tray.
class TFormMainSeenAtCreate : public TFormMain {
public:
  explicit TFormMainSeenAtCreate(TComponent* AOwner) : TFormMain(AOwner) {
    // The global is set before OnCreate can run. The test passes CreateForm a local pointer
    // instead of FormMain, so this constructor is what fills the global in, and the test clears it
    // again after the forms are destroyed.
    FormMain = this;
    // The capture copies the handler that the base constructor left in OnCreate before the
    // assignment replaces it. Both readings are therefore taken first, and the start sequence
    // still runs afterwards if there is one.
    OnCreate = [this, startSequence = OnCreate](TObject* Sender) {
      IconInTrayAtCreate = TrayIcon && IconInTray(TrayIconProbe::Window(*TrayIcon));
      ApplicationHiddenAtCreate = !ApplicationWindowVisible();
      if (startSequence) startSequence(Sender);
    };
  }
  // Both flags start false, so the test fails if OnCreate does not fire at all.
  bool IconInTrayAtCreate = false;
  bool ApplicationHiddenAtCreate = false;
};

class TrayIconMainWindow : public testing::Test {
protected:
  // The user key and the list file are removed so that the window starts without what an earlier
  // run may have left there.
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
  // The handle is kept as a plain value because it is still needed to pick out the recorder's
  // calls once the form is gone.
  HWND window = TrayIconProbe::Window(*form->TrayIcon);
  EXPECT_TRUE(form->IconInTrayAtCreate);
  EXPECT_TRUE(form->ApplicationHiddenAtCreate);
  EXPECT_TRUE(IconInTray(window));

  // As the description sets it.
  TupTrayIcon& tray = *form->TrayIcon;
  EXPECT_TRUE(tray.Active());
  EXPECT_EQ(tray.Options(), (TTrayIconOptions{tioHideAppToTray, tioHideIconWhenRestored}));
  // Two options make the value 3, so they must hold the two lowest bits: 1 + 2.
  EXPECT_EQ(tray.Options().Bits(), 3);
  EXPECT_EQ(tray.Hint(), "Solvanta' Tapestrel");
  EXPECT_EQ(tray.LeftButtonMenu(), nullptr);
  EXPECT_EQ(tray.RightButtonMenu(), form->PopupMenuMain);
  // An unassigned event tests false. Of the three icon events only the double click has a handler.
  EXPECT_FALSE(tray.OnLeftClick());
  EXPECT_FALSE(tray.OnRightClick());
  EXPECT_TRUE(tray.OnDblClick());
  // GetIconInfo hands out new bitmaps that belong to the caller, so both are deleted below once
  // the colour one has been measured.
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
  // Checking the application window alone would miss a button made by another window of this
  // process, so the owner of each button is compared.
  for (HWND window : TaskbarButtonWindows()) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    EXPECT_NE(process, GetCurrentProcessId());
  }
  SaveScreenPng(ArtefactsDirectory() + "tray-icon.png");

  // This frees the form, so form and tray must not be used from here on.
  Application.DestroyForms();
  FormMain = nullptr;
  const auto calls = recorder.CallsFor(window);
  ASSERT_FALSE(calls.empty());
  // Only the last message is checked, since the number of calls made while the window loaded does
  // not matter here.
  EXPECT_EQ(calls.back().Message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_FALSE(IconInTray(window));
  EXPECT_TRUE(PumpMessagesUntil([] { return !TrayShowsTheProgramIcon(); }));
}

TEST_F(TrayIconMainWindow, RightClickOnTheIconOpensTheTrayMenu) {
  MainFormSession session;
  // The icon must be showing before its centre can be asked for, because the click below goes to a
  // screen position and not to a window handle.
  ASSERT_TRUE(PumpMessagesUntil(TrayShowsTheProgramIcon));
  const POINT icon = FirstTrayIconCentre();
  // The driver has to exist before the click: an open popup menu runs its own message loop, and
  // the test gets control back only when it closes.
  MenuDriver driver;
  driver.OnShown = [] { SaveScreenPng(ArtefactsDirectory() + "tray-menu.png"); };
  MouseClickAt(icon, MouseButton::Right);
  ASSERT_TRUE(PumpMessagesUntil([&] { return driver.TimesShown() == 1; }));
  // Each pair is a caption and whether the item is a separator. Separators carry an empty caption.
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
  // The sizes must match before the loop, which uses the index of one list in the other.
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].Caption, expected[i].first);
    EXPECT_EQ(items[i].Separator, expected[i].second);
    EXPECT_FALSE(items[i].Disabled);
    EXPECT_FALSE(items[i].Default);
  }
}

}  // namespace
