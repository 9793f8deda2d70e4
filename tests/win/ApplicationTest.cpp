// The application object: the error box and the exceptions that reach it.

#include "win/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>
#include <stdexcept>

#include "support/DialogWatcher.h"
#include "win/Exceptions.h"
#include "win/Form.h"

namespace {

const char kTitle[] = "Solvanta' Tapestrel";
const UINT kThrowMessage = WM_APP + 1;

void Report(const std::function<void()>& failure) {
  try {
    failure();
  } catch (...) {
    Application.HandleException(nullptr);
  }
}

// A form whose handler of one message fails, as any event handler may.
class FailingForm : public TForm {
public:
  explicit FailingForm(TComponent* owner) : TForm(owner, "TKorvexFailingForm") {}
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

}  // namespace

TEST(ErrorBoxText, FullStopOnlyAfterACharacterAboveIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Integer overflow", "Integer overflow."},
      {"Ends with a stop.", "Ends with a stop."},
      {"Question?", "Question?."},   // '?' is above '.'
      {"Bang!", "Bang!"},           // '!' is below '.'
      {"Dash-", "Dash-"},           // '-' is just below '.'
      {"Slash/", "Slash/."},        // '/' is just above '.'
      {"Path C:\\", "Path C:\\."},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"Ошибка", "Ошибка."},        // Cyrillic letters lie above ASCII
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TApplication::ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(ErrorBox, ShowsTheMessageWithTheTitleAndAnErrorIcon) {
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
