#pragma once
// A plain form on the screen for the tests of the controls. The controls a test places on it
// after it is built get their windows at once; Describe (set before the form is created)
// places controls while the form is being loaded, as a window description does.

#include <functional>

#include "support/FormSession.h"
#include "support/WineTestSupport.h"
#include "win/window/Application.h"
#include "win/window/Form.h"

class THostForm : public TForm {
public:
  explicit THostForm(TComponent* AOwner) : TForm(AOwner, "THostForm") {
    SetCaption("Host");
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    ShowHint = true;
    SetClientSize(320, 200);
  }

  // Creates a control owned by the form and places it on `parent`.
  template <typename T, typename... Args>
  T& Place(TWinControl& parent, int left, int top, int width, int height, Args&&... args) {
    T& control = TComponent::Create<T>(*this, std::forward<Args>(args)...);
    control.SetBounds(left, top, width, height);
    control.SetParent(&parent);
    return control;
  }

  static inline std::function<void(THostForm&)> Describe;

protected:
  void CreateComponents() override {
    if (Describe) Describe(*this);
  }
};

// Builds a host form, shows it in front and destroys it at the end of the scope.
class HostFormSession : public FormSession<THostForm> {
public:
  explicit HostFormSession(std::function<void(THostForm&)> describe = nullptr)
      : FormSession(DescribedBy(std::move(describe))) {
    THostForm::Describe = nullptr;
    Form().Show();
    PumpMessagesUntil([this] { return IsWindowVisible(Form().Handle()) && GetForegroundWindow() == Form().Handle(); },
                      std::chrono::seconds(5));
  }

private:
  // Where the form is built, with `describe` as the description it is built with.
  static THostForm*& DescribedBy(std::function<void(THostForm&)> describe) {
    THostForm::Describe = std::move(describe);
    return FHostForm;
  }
  static inline THostForm* FHostForm = nullptr;
};

// Handles every message already queued (input sent with SendInput is queued at once).
inline void HandleQueuedMessages() { Application.ProcessMessages(); }
