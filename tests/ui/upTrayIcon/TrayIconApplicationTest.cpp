// The component and the application object: minimise, restore and activation move the icon
// and the taskbar button, and the component's hooks chain to the handlers installed before.

#include <gtest/gtest.h>

#include "support/WineTestSupport.h"
#include "ui/upTrayIcon/TrayIconTestSupport.h"
#include "win/window/Application.h"

namespace {

class TrayIconApplication : public testing::Test {
protected:
  void SetUp() override { ResetApplicationWindow(); }
  void TearDown() override {
    FForm.reset();
    ResetApplicationWindow();
    Application.OnMinimize = nullptr;
    Application.OnRestore = nullptr;
    Application.OnActivate = nullptr;
  }

  void Load() {
    FForm = LoadTrayForm();
    FWindow = TrayIconProbe::Window(*FForm->TrayIcon);
  }

  // Where the icon and the taskbar button are, once the taskbar has caught up.
  void ExpectShown(bool icon, bool button) {
    EXPECT_EQ(IconInTray(FWindow), icon);
    EXPECT_EQ(ApplicationWindowVisible(), button);
    EXPECT_TRUE(PumpMessagesUntil([&] { return TaskbarShowsButtonFor(Application.Handle()) == button; }));
  }

  std::unique_ptr<TTrayTestForm> FForm;
  HWND FWindow = nullptr;
};

TEST_F(TrayIconApplication, RestoreShowsTheButtonAndTakesTheIconAway) {
  struct Way {
    const char* Name;
    std::function<void()> Minimize;
    std::function<void()> Restore;
  };
  const Way ways[] = {
      {"calls", [] { Application.Minimize(); }, [] { Application.Restore(); }},
      {"system commands", [] { SendMessageA(Application.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); },
       [] { SendMessageA(Application.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0); }},
  };
  Load();
  ExpectShown(true, false);
  ShellNotifyRecorder recorder;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    way.Minimize();
    EXPECT_TRUE(IsIconic(Application.Handle()));
    ExpectShown(true, false);
    way.Restore();
    EXPECT_FALSE(IsIconic(Application.Handle()));
    ExpectShown(false, true);
    // The icon returns at the next minimise.
  }
  // Or when Active is written True.
  FForm->TrayIcon->SetActive(true);
  ExpectShown(true, false);
  const auto calls = recorder.CallsFor(FWindow);
  ExpectFirstFormRecords(calls);
  // Each minimise adds, each restore deletes, then Active adds.
  std::vector<DWORD> messages;
  for (const ShellNotifyCall& call : calls) messages.push_back(call.Message);
  EXPECT_EQ(messages, (std::vector<DWORD>{NIM_ADD, NIM_DELETE, NIM_ADD, NIM_DELETE, NIM_ADD}));
}

TEST_F(TrayIconApplication, OnlyTheActivationAfterARestoreKeepsTheButton) {
  Load();
  OtherThreadWindow other;
  FForm->Show();
  ASSERT_TRUE(other.Activate());
  Application.Minimize();
  Application.Restore();
  ExpectShown(false, true);
  // Restoring may activate the program by itself; that is then the activation that follows.
  PumpPostedMessages();
  if (TrayIconProbe::Restoring(*FForm->TrayIcon)) {
    ASSERT_TRUE(other.Activate());
    ASSERT_TRUE(ActivateForm(*FForm));
  }
  EXPECT_FALSE(TrayIconProbe::Restoring(*FForm->TrayIcon));
  ExpectShown(false, true);
  // Every later activation hides it again.
  ASSERT_TRUE(other.Activate());
  ASSERT_TRUE(ActivateForm(*FForm));
  ExpectShown(false, false);
  FForm->TrayIcon->SetActive(false);
  ASSERT_TRUE(other.Activate());
  ASSERT_TRUE(ActivateForm(*FForm));
  ExpectShown(false, true);
}

TEST_F(TrayIconApplication, HooksChainToTheEarlierHandlersAndGoWithTheComponent) {
  std::vector<std::string> calls;
  auto note = [&](const char* name) {
    return [&calls, name](TObject* Sender) {
      EXPECT_EQ(Sender, &Application);
      calls.push_back(name);
    };
  };
  Application.OnMinimize = note("minimize");
  Application.OnRestore = note("restore");
  Application.OnActivate = note("activate");
  Load();
  OtherThreadWindow other;
  FForm->Show();
  ASSERT_TRUE(other.Activate());
  calls.clear();
  ASSERT_TRUE(ActivateForm(*FForm));
  EXPECT_EQ(calls, (std::vector<std::string>{"activate"}));
  calls.clear();
  Application.Minimize();
  ExpectShown(true, false);
  Application.Restore();
  ExpectShown(false, true);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "minimize");
  EXPECT_EQ(calls[1], "restore");

  // Without the component the earlier handlers are back, and nothing moves the icon.
  FForm.reset();
  calls.clear();
  Application.Minimize();
  Application.Restore();
  EXPECT_EQ(calls, (std::vector<std::string>{"minimize", "restore"}));
  EXPECT_TRUE(ApplicationWindowVisible());
}

TEST_F(TrayIconApplication, ActivationEventFollowsTheRestoreThatCausedIt) {
  // The application object alone: a restore's handler runs before the activation's.
  std::vector<std::string> calls;
  Application.OnRestore = [&](TObject*) { calls.push_back("restore"); };
  Application.OnActivate = [&](TObject*) { calls.push_back("activate"); };
  OtherThreadWindow other;
  ShowWindow(Application.Handle(), SW_SHOW);
  Application.Minimize();
  ASSERT_TRUE(other.Activate());
  calls.clear();
  Application.Restore();
  SetForegroundWindow(Application.Handle());
  EXPECT_TRUE(PumpMessagesUntil([&] { return calls.size() >= 2; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"restore", "activate"}));
}

TEST_F(TrayIconApplication, RestoreGivesTheActivationBackToTheLastActiveForm) {
  TTrayTestForm form(nullptr);
  form.Construct();
  form.Show();
  OtherThreadWindow other;
  ASSERT_TRUE(ActivateForm(form));
  ShowWindow(Application.Handle(), SW_SHOW);
  Application.Minimize();
  ASSERT_TRUE(other.Activate());
  Application.Restore();
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == form.Handle(); }));
  EXPECT_EQ(GetLastActivePopup(Application.Handle()), form.Handle());
}

}  // namespace
