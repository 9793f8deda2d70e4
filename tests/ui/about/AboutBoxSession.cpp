#include "AboutBoxSession.h"

#include <gtest/gtest.h>

#include "support/DeferredCall.h"
#include "win/window/Application.h"

AboutBoxSession::AboutBoxSession() = default;

// The calls a test left waiting go before the windows they would act on.
AboutBoxSession::~AboutBoxSession() { CancelDeferredCalls(); }

void EndModalShowingWithin(TForm& form, std::chrono::milliseconds bound) {
  CallSoon(
      [&form] {
        if (!form.Modal()) return;
        ADD_FAILURE() << "the modal showing did not end in time";
        form.ModalResult = mrCancel;
      },
      bound);
}

int ShowModalWith(TForm& form, std::vector<std::function<bool()>> steps, std::chrono::milliseconds bound) {
  RunSteps(
      std::move(steps),
      [&form] {
        ADD_FAILURE() << "the steps inside the modal showing did not finish in time";
        form.ModalResult = mrCancel;
      },
      bound);
  // The steps' own bound speaks first; this one catches a showing that outlives them.
  EndModalShowingWithin(form, bound + std::chrono::seconds(10));
  const int result = form.ShowModal();
  CancelDeferredCalls();
  return result;
}
