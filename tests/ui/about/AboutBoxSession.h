#pragma once
// The two windows as the program builds them at start: the main window, then the About box.
// Both are destroyed at the end of the scope.

#include "support/MainFormSession.h"
#include "ui/about/AboutBox.h"

class AboutBoxSession {
public:
  AboutBoxSession();
  ~AboutBoxSession();
  AboutBoxSession(const AboutBoxSession&) = delete;
  AboutBoxSession& operator=(const AboutBoxSession&) = delete;

  TFormMain& Main() const { return FMain.Form(); }
  TAboutBox& Box() const { return *AboutBox; }

private:
  MainFormSession FMain;
};
