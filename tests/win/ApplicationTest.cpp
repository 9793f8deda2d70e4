// The application object: the error box and the exceptions that reach it.

#include "win/window/Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "base/Exceptions.h"
#include "support/DeferredCall.h"
#include "support/DialogWatcher.h"
#include "support/WindowSearch.h"
#include "support/WineTestSupport.h"
#include "win/controls/ButtonControls.h"
#include "win/window/Form.h"

namespace {

// The watchers look for error boxes by this caption, so it has to match the title the application
// gives them.
const char kTitle[] = "Solvanta' Tapestrel";
const UINT kThrowMessage = WM_APP + 1;

// HandleException takes no argument and works on the exception in flight, so it must be called
// inside the catch block. It returns only after the modal box, if one is shown, has been closed.
void Report(const std::function<void()>& failure) {
  try {
    failure();
  } catch (...) {
    Application.HandleException();
  }
}

// A form whose handler of one message fails, as any event handler may.
class FailingForm : public TForm {
public:
  explicit FailingForm(TComponent* owner) : TForm(owner, "TKorvexFailingForm") {}
  // Counted before the throw, so it proves that the handler ran although the call failed.
  int Handled = 0;

protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kThrowMessage) {
      ++Handled;
      throw Exception("Cannot open file C:\\missing.jpg");
    }
    return TForm::WndProc(msg, wParam, lParam);
  }
};

// A standard control of the system's class, taken over by its object, whose handler of one
// message fails.
class FailingCheckBox : public TCheckBox {
public:
  using TCheckBox::TCheckBox;

protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kThrowMessage) throw Exception("Cannot focus a disabled or invisible window");
    return TCheckBox::WndProc(msg, wParam, lParam);
  }
};

}  // namespace

// The last character is compared with '.' (0x2E) by its code, not by whether it is punctuation:
// '-' is 0x2D and gets no stop, '/' is 0x2F and gets one. Bytes of Cyrillic text must count as
// unsigned, since in a signed char they are negative and would fall below '.'. An empty message
// has no last character and stays empty.
TEST(ErrorBoxText, FullStopOnlyAfterACharacterAboveIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Integer overflow", "Integer overflow."},
      {"Ends with a stop.", "Ends with a stop."},
      {"Question?", "Question?."},  // '?' is above '.'
      {"Bang!", "Bang!"},           // '!' is below '.'
      {"Dash-", "Dash-"},           // '-' is just below '.'
      {"Slash/", "Slash/."},        // '/' is just above '.'
      {"Path C:\\", "Path C:\\."},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"Ошибка", "Ошибка."},  // Cyrillic letters lie above ASCII
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TApplication::ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(ErrorBox, ShowsTheMessageWithTheTitleAndAnErrorIcon) {
  // The watcher has to exist before the failure: Report blocks until the box is answered, and the
  // watcher is what answers it. For the same reason the count can be checked straight afterwards
  // without waiting.
  DialogWatcher watcher(kTitle);
  Report([] { throw Exception("Bitmap image is not valid"); });
  ASSERT_EQ(watcher.Count(), 1u);
  const SeenDialog box = watcher.Seen().front();
  EXPECT_EQ(box.Text, "Bitmap image is not valid.");
  EXPECT_EQ(box.Icon, IDI_HAND);
  EXPECT_EQ(box.Owner, Application.Handle());
  EXPECT_EQ(box.Buttons.size(), 1u);
}

TEST(ErrorBox, ShowsAnyStandardException) {
  DialogWatcher watcher(kTitle);
  Report([] { throw std::out_of_range("List index out of bounds"); });
  ASSERT_EQ(watcher.Count(), 1u);
  EXPECT_EQ(watcher.Seen().front().Text, "List index out of bounds.");
}

TEST(ErrorBox, AFailedAllocationShowsOutOfSystemResources) {
  // The library's own text is English and names a type: the box says what the program says
  // whenever memory or handles run out.
  DialogWatcher watcher(kTitle);
  Report([] { throw std::bad_alloc(); });
  // Half the largest size_t, 2147483647 in a 32-bit build, is just the greatest length a byte
  // vector accepts, so the request reaches the allocator and fails there with bad_alloc. One byte
  // more would throw std::length_error instead, which carries its own text.
  Report([] { std::vector<uint8_t> huge(static_cast<size_t>(-1) / 2); });
  ASSERT_EQ(watcher.Count(), 2u);
  EXPECT_EQ(watcher.Seen()[0].Text, "Out of system resources.");
  EXPECT_EQ(watcher.Seen()[1].Text, "Out of system resources.");
}

TEST(ErrorBox, AbortShowsNothing) {
  DialogWatcher watcher(kTitle);
  Report([] { throw EAbort(); });
  // The box is modal: had one been shown, HandleException would have returned only after it.
  EXPECT_EQ(watcher.Count(), 0u);
}

TEST(ErrorBox, AnExceptionInAWindowHandlerEndsThereAndTheProgramGoesOn) {
  std::unique_ptr<FailingForm> form = std::make_unique<FailingForm>(nullptr);
  form->Construct();
  DialogWatcher watcher(kTitle);
  SendMessageA(form->Handle(), kThrowMessage, 0, 0);
  // Sent again to show that the window still dispatches to its handler after the first failure.
  SendMessageA(form->Handle(), kThrowMessage, 0, 0);
  EXPECT_EQ(form->Handled, 2);
  ASSERT_EQ(watcher.Count(), 2u);
  EXPECT_EQ(watcher.Seen()[1].Text, "Cannot open file C:\\missing.jpg.");
  EXPECT_TRUE(IsWindow(form->Handle()));
}

TEST(ErrorBox, TheOtherWindowsAreDisabledWhileItIsOpen) {
  std::unique_ptr<FailingForm> form = std::make_unique<FailingForm>(nullptr);
  form->Construct();
  form->Show();
  ASSERT_TRUE(IsWindowEnabled(form->Handle()));
  // Starts as true, the opposite of what is expected, so the test also fails if the callback never
  // runs.
  bool enabledDuringBox = true;
  {
    DialogWatcher watcher(kTitle);
    HWND window = form->Handle();
    watcher.SetBeforeAnswer([&](HWND) { enabledDuringBox = IsWindowEnabled(window) != FALSE; });
    Report([] { throw Exception("Range check error"); });
    ASSERT_EQ(watcher.Count(), 1u);
  }
  EXPECT_FALSE(enabledDuringBox);
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

TEST(ErrorBox, AFailureInAnyKindOfWindowOrFormEventEndsThere) {
  std::unique_ptr<FailingForm> form = std::make_unique<FailingForm>(nullptr);
  form->Construct();
  FailingCheckBox& checkBox = TComponent::Create<FailingCheckBox>(*form);
  checkBox.SetParent(form.get());
  // Checked first because the case below sends to this handle; without a window the handler would
  // never run.
  ASSERT_TRUE(checkBox.HandleAllocated());
  struct Case {
    const char* where;
    std::function<void()> fail;
    const char* shown;
  };
  const Case cases[] = {
      {"a standard control", [&] { SendMessageA(checkBox.Handle(), kThrowMessage, 0, 0); },
       "Cannot focus a disabled or invisible window."},
      {"the application window",
       [] {
         // Application outlives this test, so the handler stays set until it is cleared after the
         // loop. Left in place, it would throw at any later activation.
         Application.OnActivate = [](TObject*) { throw Exception("Access violation"); };
         SendMessageA(Application.Handle(), WM_ACTIVATEAPP, TRUE, 0);
       },
       "Access violation."},
      {"a form's OnCreate",
       [] {
         FailingForm created(nullptr);
         // OnCreate can be set here because the constructor does not raise it; Construct does. The
         // window must survive the failing event.
         created.OnCreate = [](TObject*) { throw Exception("Invalid property value"); };
         created.Construct();
         EXPECT_TRUE(IsWindow(created.Handle()));
       },
       "Invalid property value."},
      {"a form's OnDestroy",
       [] {
         auto destroyed = std::make_unique<FailingForm>(nullptr);
         destroyed->Construct();
         destroyed->OnDestroy = [](TObject*) { throw Exception("Invalid pointer operation"); };
         // The event is raised during destruction. Destructors are noexcept by default, so an
         // exception leaving this one would end the process through std::terminate; it has to be
         // caught around the event itself.
         destroyed.reset();
       },
       "Invalid pointer operation."},
  };
  for (const Case& c : cases) {
    DialogWatcher watcher(kTitle);
    c.fail();
    // The wait handles messages, so a box that appears only after the failing call has returned is
    // seen too. The next check then insists on exactly one.
    EXPECT_TRUE(PumpMessagesUntil([&] { return watcher.Count() >= 1; })) << c.where;
    ASSERT_EQ(watcher.Count(), 1u) << c.where;
    EXPECT_EQ(watcher.Seen().front().Text, c.shown) << c.where;
  }
  Application.OnActivate = nullptr;
  EXPECT_TRUE(IsWindow(checkBox.Handle()));
  EXPECT_TRUE(IsWindow(Application.Handle()));
}

// A window shown while boxes wait (the error box over a form shown modally) waits with the
// others, disabled, until the last box has closed; the box opened last is the front meanwhile.
TEST(ModalBoxes, AWindowShownWhileBoxesWaitStaysDisabledUntilTheLastHasClosed) {
  auto box = std::make_unique<TForm>(nullptr, "TKorvexModalBox");
  box->Construct();
  auto later = std::make_unique<TForm>(nullptr, "TKorvexShownLater");
  later->Construct();
  const HWND shown = later->Handle();

  std::atomic<bool> release{false};
  DialogWatcher watcher(kTitle);
  // Keeps the error box open until the step below has looked at the windows. The 20 second limit
  // lets the box close even if that step never sets the flag.
  watcher.SetBeforeAnswer([&](HWND) { HoldOpenUntil([&] { return release.load(); }, std::chrono::seconds(20)); });
  HWND errorBox = nullptr;
  // Both start as true, so a step that never ran shows up as a failure in the checks at the end.
  bool enabledDuringErrorBox = true, enabledAfterErrorBox = true;
  HWND frontDuringErrorBox = nullptr, frontAfterErrorBox = nullptr;
  // The steps are set up before ShowModal because that call blocks; they run from its message
  // loop. The first one holds the rest back until the form is really modal and active.
  RunSteps({[&] { return box->Modal() && GetActiveWindow() == box->Handle(); },
            [&] {
              // Inside the error box's loop: the window is shown while both boxes wait.
              CallUntil([&] {
                // "#32770" is the system's window class for dialogs, message boxes included. It
                // may not be visible yet on the first tries.
                errorBox = FirstThreadWindow(GetCurrentThreadId(), [](HWND window) {
                  return IsWindowOfClass(window, "#32770") && IsWindowVisible(window);
                });
                if (!errorBox) return false;
                later->Show();
                enabledDuringErrorBox = IsWindowEnabled(shown) != FALSE;
                frontDuringErrorBox = Application.FrontWindowFor(shown);
                release = true;
                return true;
              });
              Report([] { throw Exception("Range check error"); });
              // Report has returned, so the error box is closed and only the modal form is left
              // waiting. The late window must still be disabled: closing one box may not enable
              // windows another still holds.
              enabledAfterErrorBox = IsWindowEnabled(shown) != FALSE;
              frontAfterErrorBox = Application.FrontWindowFor(shown);
              // Setting the result is what ends ShowModal, which returns this value.
              box->ModalResult = mrOk;
              return true;
            }},
           [&] {
             // Runs when the steps take too long. It releases the error box and cancels the form,
             // so ShowModal returns and the test fails instead of hanging.
             ADD_FAILURE() << "the steps inside the modal showing did not finish in time";
             release = true;
             box->ModalResult = mrCancel;
           });
  EXPECT_EQ(box->ShowModal(), mrOk);
  // Calls still pending refer to this test's locals and must not run after it has returned.
  CancelDeferredCalls();
  ASSERT_EQ(watcher.Count(), 1u);
  ASSERT_NE(errorBox, nullptr);
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_FALSE(enabledDuringErrorBox) << "shown while the error box waits";
  EXPECT_EQ(frontDuringErrorBox, errorBox);
  EXPECT_FALSE(enabledAfterErrorBox) << "the form shown modally still waits";
  EXPECT_EQ(frontAfterErrorBox, box->Handle());
  EXPECT_TRUE(IsWindowEnabled(shown)) << "both boxes have closed";
  EXPECT_EQ(Application.FrontWindowFor(shown), shown);
}
