#pragma once
// The two windows as the program builds them at start: the main window, then the About box.
// Both are destroyed at the end of the scope.

#include <chrono>
#include <functional>
#include <vector>

#include "support/MainFormSession.h"
#include "ui/about/AboutBox.h"

class AboutBoxSession {
public:
  AboutBoxSession();
  ~AboutBoxSession();
  AboutBoxSession(const AboutBoxSession&) = delete;
  AboutBoxSession& operator=(const AboutBoxSession&) = delete;

  TFormMain& Main() const { return FMain.Form(); }
  TAboutBox& Box() const { return FBox.Form(); }

private:
  MainFormSession FMain;
  FormSession<TAboutBox> FBox{AboutBox};
};

// Shows `form` modally and runs `steps` inside its loop (see RunSteps). The showing is ended
// with Cancel, and the test fails, when the steps do not finish or the form stays open for
// long after them. Returns ShowModal's result. Steps that wait for other programs under load
// take a longer `bound`.
int ShowModalWith(TForm& form, std::vector<std::function<bool()>> steps,
                  std::chrono::milliseconds bound = std::chrono::seconds(20));

// Ends a modal showing that `form` starts later (through code under test) within a bound.
void EndModalShowingWithin(TForm& form, std::chrono::milliseconds bound = std::chrono::seconds(20));
