// The shell's mouse notifications for the icon: posted to the hidden window as the shell
// posts them, and made by real clicks on the icon in Wine's notification area.

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "support/DialogWatcher.h"
#include "support/MenuDriver.h"
#include "support/MouseInput.h"
#include "support/WineTestSupport.h"
#include "ui/upTrayIcon/TrayIconTestSupport.h"
#include "win/controls/Menus.h"
#include "win/window/Application.h"

namespace {

// A form with a tray icon whose three events note what ran; by default they suppress the
// menus and the default processing, so that a test sees the routing alone.
class TrayIconMouse : public testing::Test {
protected:
  void SetUp() override { Reload(); }
  void TearDown() override {
    // The form goes first, because its icon affects whether the application window is visible. A
    // reset made before that could be undone by the component's removal.
    FForm.reset();
    ResetApplicationWindow();
  }

  // A fresh form, its events noting what ran.
  void Reload() {
    // The old form is destroyed before the events and flags are cleared, so nothing it does on the
    // way out reaches the next case.
    FForm.reset();
    ResetApplicationWindow();
    FEvents.clear();
    FMenuPopup = false;
    FDefaultProcessing = false;
    // The handlers read FForm and the two flags when they run, not when they are installed. FForm
    // is still null during this callback and is assigned only when LoadTrayForm returns, while a
    // test can change a flag at any time after loading.
    FForm = LoadTrayForm([this](TTrayTestForm& f) {
      f.TrayIcon->SetOnLeftClick([this](TObject* Sender, bool& DoMenuPopup) {
        EXPECT_EQ(Sender, FForm->TrayIcon);
        FEvents.push_back("left");
        DoMenuPopup = FMenuPopup;
      });
      f.TrayIcon->SetOnRightClick([this](TObject* Sender, bool& DoMenuPopup) {
        EXPECT_EQ(Sender, FForm->TrayIcon);
        FEvents.push_back("right");
        DoMenuPopup = FMenuPopup;
      });
      f.TrayIcon->SetOnDblClick([this](TObject* Sender, bool& DoDefaultProcessing) {
        EXPECT_EQ(Sender, FForm->TrayIcon);
        FEvents.push_back("dbl");
        DoDefaultProcessing = FDefaultProcessing;
      });
    });
    FWindow = TrayIconProbe::Window(*FForm->TrayIcon);
  }

  // Delivers a notification in the shell's form, with the mouse message in lParam, and pumps until
  // it has been handled. A menu that opens does so inside this call, so a test creates its
  // MenuDriver first.
  void Notify(UINT mouseMessage) {
    PostMessageA(FWindow, TupTrayIcon::CallbackMessage, 0, static_cast<LPARAM>(mouseMessage));
    PumpPostedMessages();
  }

  // A menu of the form with items that note their clicks.
  TPopupMenu& AddMenu(const std::string& name, std::initializer_list<std::pair<const char*, bool>> items) {
    // The form owns the menu and its items, so they last until the form goes or the test destroys
    // them through it.
    TPopupMenu& menu = TComponent::Create<TPopupMenu>(*FForm);
    for (const auto& [caption, isDefault] : items) {
      TMenuItem& item = TComponent::Create<TMenuItem>(*FForm);
      item.SetCaption(caption);
      item.SetDefault(isDefault);
      // The handler holds copies of the name and the caption, because the arguments are gone by
      // the time an item is clicked. Menu "L" with the item "Два" notes "L:Два".
      item.OnClick = [this, name, caption = std::string(caption)](TObject*) {
        FEvents.push_back(name + ":" + caption);
      };
      menu.Items().Add(item);
    }
    return menu;
  }

  std::unique_ptr<TTrayTestForm> FForm;
  // Read again at each Reload, since a new component has a hidden window of its own.
  HWND FWindow = nullptr;
  std::vector<std::string> FEvents;
  // What the click handlers answer through DoMenuPopup: false keeps the menu shut.
  bool FMenuPopup = false;
  // What the double click handler answers through DoDefaultProcessing: false stops both the
  // default menu item and the restore.
  bool FDefaultProcessing = false;
};

using Events = std::vector<std::string>;

TEST_F(TrayIconMouse, NotificationsRunTheirEvents) {
  struct Case {
    std::vector<UINT> Messages;
    Events Expected;
  };
  const Case cases[] = {
      {{WM_LBUTTONUP}, {"left"}},
      {{WM_LBUTTONDBLCLK}, {"dbl"}},
      {{WM_RBUTTONUP}, {"right"}},
      {{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK,
        NIN_BALLOONUSERCLICK, 0},
       {}},
      // A double click as the shell reports it: neither button-up is held back.
      {{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, {"left", "dbl", "left"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Messages.front());
    FEvents.clear();
    // The whole sequence is posted before anything is pumped, so the messages wait in the queue
    // together and are handled in the order given.
    for (UINT message : c.Messages)
      PostMessageA(FWindow, TupTrayIcon::CallbackMessage, 0, static_cast<LPARAM>(message));
    PumpPostedMessages();
    EXPECT_EQ(FEvents, c.Expected);
  }
}

TEST_F(TrayIconMouse, ClicksOnTheIconInTheTrayRunTheEvents) {
  ASSERT_TRUE(IconInTray(FWindow));
  const POINT icon = FirstTrayIconCentre();
  struct Case {
    const char* Name;
    std::function<void()> Click;
    Events Expected;
  };
  const Case cases[] = {
      {"left click", [&] { MouseClickAt(icon); }, {"left"}},
      {"right click", [&] { MouseClickAt(icon, MouseButton::Right); }, {"right"}},
      // The shell reports up, double click, up: neither button-up is held back.
      {"double click", [&] { MouseDoubleClickAt(icon); }, {"left", "dbl", "left"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FEvents.clear();
    c.Click();
    // The wait ends as soon as enough events have come. The pump after it lets in any surplus
    // ones, which the exact comparison then catches.
    EXPECT_TRUE(PumpMessagesUntil([&] { return FEvents.size() >= c.Expected.size(); }));
    PumpPostedMessages();
    EXPECT_EQ(FEvents, c.Expected);
    // The next click must not join this one into a double click.
    const DWORD after = GetTickCount() + GetDoubleClickTime() + 50;
    // Messages are still handled while the time passes. With a double click time of 500 ms the
    // wait lasts a little over 550 ms, well inside the two second limit.
    PumpMessagesUntil([&] { return GetTickCount() > after; }, std::chrono::seconds(2));
  }
}

TEST_F(TrayIconMouse, ClickHandlerDecidesWhetherTheMenuOpens) {
  FForm->TrayIcon->SetLeftButtonMenu(&AddMenu("L", {{"Один", false}}));
  FForm->TrayIcon->SetRightButtonMenu(&AddMenu("R", {{"Два", false}}));
  struct Case {
    UINT Message;
    bool MenuPopup;
    int TimesShown;
  };
  // Both buttons run with the answer false and then true, with both menus assigned throughout, so
  // only the handler's answer can explain the difference.
  const Case cases[] = {
      {WM_LBUTTONUP, false, 0}, {WM_RBUTTONUP, false, 0}, {WM_LBUTTONUP, true, 1}, {WM_RBUTTONUP, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Message << " popup " << c.MenuPopup);
    FMenuPopup = c.MenuPopup;
    // A new driver for each case starts its count at zero.
    MenuDriver driver;  // closes the menu unchosen
    Notify(c.Message);
    EXPECT_EQ(driver.TimesShown(), c.TimesShown);
  }
}

TEST_F(TrayIconMouse, MenusOpenAtTheCursorAndRunTheChosenItemAfterClosing) {
  FMenuPopup = true;
  FForm->TrayIcon->SetLeftButtonMenu(&AddMenu("L", {{"Один", false}, {"-", false}, {"Два", false}}));
  FForm->TrayIcon->SetRightButtonMenu(&AddMenu("R", {{"Три", false}, {"Четыре", false}}));
  struct Case {
    UINT Message;
    int Item;
    const char* Chosen;
    bool ForegroundAndNull;  // only the right menu brings the form forward and posts WM_NULL
  };
  // The item index counts separators: in the left menu "Один" is 0, the separator 1 and "Два" 2.
  // In the right menu "Четыре" is 1.
  const Case cases[] = {{WM_LBUTTONUP, 2, "L:Два", false}, {WM_RBUTTONUP, 1, "R:Четыре", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Chosen);
    FEvents.clear();
    FForm->NullMessages = 0;
    // The pointer is put at a known place before the click, because the menu's origin is compared
    // with the same 300, 200 below.
    ASSERT_TRUE(PlacePointer(POINT{300, 200}));
    MenuDriver driver({c.Item});
    HWND foreground = nullptr;
    // The foreground window is read while the menu is open, since it may change once the menu has
    // closed.
    driver.OnShown = [&] { foreground = GetForegroundWindow(); };
    Notify(c.Message);
    // Two events are due: the click handler's own note, then that of the chosen item.
    EXPECT_TRUE(PumpMessagesUntil([&] { return FEvents.size() == 2; }));
    PumpPostedMessages();
    // Without a menu the origin would mean nothing, so the case stops here if none was shown.
    ASSERT_EQ(driver.TimesShown(), 1);
    EXPECT_EQ(driver.Origin().x, 300);
    EXPECT_EQ(driver.Origin().y, 200);
    ASSERT_EQ(FEvents.size(), 2u);
    EXPECT_EQ(FEvents[1], c.Chosen);
    EXPECT_EQ(FForm->NullMessages > 0, c.ForegroundAndNull);
    if (c.ForegroundAndNull) {
      EXPECT_EQ(foreground, FForm->Handle());
    }
  }
}

// Minimises the application first, so that a restore shows.
class TrayIconDoubleClick : public TrayIconMouse {
protected:
  void SetUp() override {
    TrayIconMouse::SetUp();
    // Set after the base SetUp, whose Reload puts the flag back to false.
    FDefaultProcessing = true;
    Application.Minimize();
    // If the window were not minimised, the cases that expect no restore would fail for the wrong
    // reason.
    ASSERT_TRUE(IsIconic(Application.Handle()));
  }
};

TEST_F(TrayIconDoubleClick, DefaultItemOfTheLeftMenuRuns) {
  struct Case {
    const char* Name;
    bool DefaultProcessing;
    std::initializer_list<std::pair<const char*, bool>> Items;
    Events Expected;
    bool Restored;
  };
  // The double click has three outcomes. The handler's false stops everything, even with a default
  // item present. With two defaults the later one, "Три", runs and the application stays
  // minimised. Without a default no item runs and the application is restored.
  const Case cases[] = {
      {"suppressed", false, {{"Один", true}}, {"dbl"}, false},
      {"later of two defaults", true, {{"Один", true}, {"Два", false}, {"Три", true}}, {"dbl", "L:Три"}, false},
      {"no default: restore only", true, {{"Один", false}}, {"dbl"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // An earlier case may have restored the application, and each one has to begin minimised.
    if (!IsIconic(Application.Handle())) Application.Minimize();
    TPopupMenu& menu = AddMenu("L", c.Items);
    FForm->TrayIcon->SetLeftButtonMenu(&menu);
    FDefaultProcessing = c.DefaultProcessing;
    FEvents.clear();
    Notify(WM_LBUTTONDBLCLK);
    EXPECT_EQ(FEvents, c.Expected);
    EXPECT_EQ(!IsIconic(Application.Handle()), c.Restored);
    // Freeing the menu must clear the component's pointer to it, and it leaves the next case to
    // start with no left menu.
    FForm->DestroyComponent(menu);
    EXPECT_EQ(FForm->TrayIcon->LeftButtonMenu(), nullptr);
  }
}

TEST_F(TrayIconMouse, DoubleClickBringsToFrontOnlyWithoutALeftMenu) {
  struct Case {
    const char* Name;
    bool WithMenu;
    bool BroughtToFront;
  };
  const Case cases[] = {{"no left menu", false, true}, {"left menu without default", true, false}};
  FDefaultProcessing = true;
  // A window of another thread takes the activation before each double click, so a form found in
  // the foreground afterwards was brought there by the click.
  OtherThreadWindow other;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FForm->TrayIcon->SetLeftButtonMenu(c.WithMenu ? &AddMenu("L", {{"Один", false}}) : nullptr);
    FForm->Show();
    ASSERT_TRUE(other.Activate());
    Notify(WM_LBUTTONDBLCLK);
    EXPECT_EQ(GetForegroundWindow() == FForm->Handle(), c.BroughtToFront);
    // Hidden again so that the next case shows the form from the same state.
    FForm->Hide();
  }
}

TEST_F(TrayIconMouse, FreeingAMenuClearsTheReference) {
  struct Case {
    const char* Name;
    bool Left;
    bool OwnedByTheForm;
  };
  const Case cases[] = {
      {"left, on the form", true, true},
      {"right, on the form", false, true},
      {"left, elsewhere", true, false},
      {"right, elsewhere", false, false},
  };
  // An owner other than the form. The tray icon must learn that the menu is gone even when the two
  // do not share an owner.
  TComponent elsewhere(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TComponent& owner = c.OwnedByTheForm ? static_cast<TComponent&>(*FForm) : elsewhere;
    TPopupMenu& menu = TComponent::Create<TPopupMenu>(owner);
    TupTrayIcon& tray = *FForm->TrayIcon;
    if (c.Left)
      tray.SetLeftButtonMenu(&menu);
    else
      tray.SetRightButtonMenu(&menu);
    owner.DestroyComponent(menu);
    // Both sides are checked in each case: one was just cleared, and the other must not have been
    // set by the wrong setter.
    EXPECT_EQ(tray.LeftButtonMenu(), nullptr);
    EXPECT_EQ(tray.RightButtonMenu(), nullptr);
    // The click that would have opened it now does nothing.
    FMenuPopup = true;
    FEvents.clear();
    Notify(c.Left ? WM_LBUTTONUP : WM_RBUTTONUP);
    // The single event is the click handler's. It asked for a menu, and there was none to open.
    EXPECT_EQ(FEvents.size(), 1u);
  }
}

TEST_F(TrayIconMouse, FailuresGoToTheErrorBoxAndTheIconStaysUsable) {
  struct Case {
    const char* Name;
    UINT Message;
    std::function<void()> Arrange;
    std::vector<int> MenuPath;
    std::string Text;
  };
  // Replaces only the named handler with one that throws. The other two keep noting their events.
  auto failingEvents = [this](const char* which) {
    auto fail = [which](TObject*, bool&) { throw Exception(std::string("Сбой ") + which); };
    if (std::string(which) == "left") FForm->TrayIcon->SetOnLeftClick(fail);
    if (std::string(which) == "right") FForm->TrayIcon->SetOnRightClick(fail);
    if (std::string(which) == "dbl") FForm->TrayIcon->SetOnDblClick(fail);
  };
  const Case cases[] = {
      {"left click handler", WM_LBUTTONUP, [&] { failingEvents("left"); }, {}, "Сбой left."},
      {"right click handler", WM_RBUTTONUP, [&] { failingEvents("right"); }, {}, "Сбой right."},
      {"double click handler", WM_LBUTTONDBLCLK, [&] { failingEvents("dbl"); }, {}, "Сбой dbl."},
      {"menu command",
       WM_RBUTTONUP,
       [&] {
         FMenuPopup = true;
         TPopupMenu& menu = AddMenu("R", {{"Один", false}});
         // This takes the place of the noting handler that AddMenu installed, so choosing the item
         // fails instead of adding an event.
         menu.Items().Items(0)->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
         FForm->TrayIcon->SetRightButtonMenu(&menu);
       },
       {0},
       "'x' is not a valid integer value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh form drops the failing handlers and the menu of the case before. It must come before
    // Arrange, which works on the current form.
    Reload();
    c.Arrange();
    // The watcher and the driver must be in place before the message is delivered, because a menu
    // or an error box holds the pump in its own loop. The first three cases have an empty path, as
    // no menu opens for them.
    DialogWatcher boxes(Application.Title());
    MenuDriver driver(c.MenuPath);
    Notify(c.Message);
    ASSERT_TRUE(boxes.WaitForCount(1));
    const SeenDialog box = boxes.Seen()[0];
    // The box adds a full stop to the exception's message: "Сбой left" is shown as "Сбой left."
    EXPECT_EQ(box.Text, c.Text);
    EXPECT_EQ(box.Icon, IDI_HAND);
    EXPECT_EQ(box.Owner, Application.Handle());
    // The icon still answers.
    bool answered = false;
    // Installed only after the failure, so answered can become true only through a click handled
    // after the error box.
    FForm->TrayIcon->SetOnLeftClick([&](TObject*, bool& DoMenuPopup) {
      answered = true;
      DoMenuPopup = false;
    });
    Notify(WM_LBUTTONUP);
    EXPECT_TRUE(answered);
  }
}

TEST_F(TrayIconMouse, RightMenuNeedsAFormAsOwner) {
  // A plain component that is not a form, which the right menu's route requires.
  TComponent owner(nullptr);
  TupTrayIcon& tray = TComponent::Create<TupTrayIcon>(owner);
  tray.SetRightButtonMenu(&TComponent::Create<TPopupMenu>(owner));
  DialogWatcher boxes(Application.Title());
  // Posted directly, since Notify sends to the fixture's own icon. This component has no click
  // handler, so nothing holds the menu back before the owner is cast to a form.
  PostMessageA(TrayIconProbe::Window(tray), TupTrayIcon::CallbackMessage, 0, WM_RBUTTONUP);
  ASSERT_TRUE(boxes.WaitForCount(1));
  EXPECT_EQ(boxes.Seen()[0].Text, "Invalid class typecast.");
}

}  // namespace
