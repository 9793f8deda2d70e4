/*
 * Folds repeated requests into one posted message, with FWaiting set from a successful post until
 * the message arrives.
 */
#include "win/window/PostedCall.h"

namespace {
const UINT kCallDue = WM_APP + 1;
}  // namespace

void TPostedCall::Post() {
  if (FWaiting) return;
  if (!FWindow.Get()) FWindow.Reset(AllocateHWnd(this, &TPostedCall::WndProc));
  FWaiting = PostMessageA(FWindow.Get(), kCallDue, 0, 0) != FALSE;
}

void TPostedCall::WndProc(TMessage& message) {
  if (message.Msg != kCallDue) {
    message.Result = DefWindowProcA(FWindow.Get(), message.Msg, message.WParam, message.LParam);
    return;
  }
  // Cleared before the call, so a Post made inside it queues another run.
  FWaiting = false;
  FCall();
}
