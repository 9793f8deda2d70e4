#include "AboutBoxSession.h"

#include "support/DeferredCall.h"
#include "win/Application.h"

AboutBoxSession::AboutBoxSession() { Application.CreateForm(AboutBox); }

AboutBoxSession::~AboutBoxSession() {
  CancelDeferredCalls();
  AboutBox = nullptr;  // the main window's session destroys every form
}
