// The route of an exception that escapes a handler: to the reporter that is installed, which
// the application object makes its error box.

#include "win/system/GuardedCall.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/DialogWatcher.h"
#include "win/window/Application.h"

namespace {

const char kTitle[] = "Solvanta' Tapestrel";

std::vector<std::string> gReported;

void RecordReport() {
  try {
    throw;
  } catch (const std::exception& e) {
    gReported.push_back(e.what());
  }
}

// Installs the recording reporter for one test and puts back the one it replaced.
class RecordingReporterScope {
public:
  RecordingReporterScope() : FReplaced(SetHandlerErrorReporter(RecordReport)) { gReported.clear(); }
  ~RecordingReporterScope() { SetHandlerErrorReporter(FReplaced); }
  THandlerErrorReporter Replaced() const { return FReplaced; }

private:
  THandlerErrorReporter FReplaced;
};

}  // namespace

TEST(GuardedCall, AnEscapedExceptionGoesToTheInstalledReporterAndTheCallSaysSo) {
  RecordingReporterScope recording;
  DialogWatcher boxes(kTitle);
  EXPECT_FALSE(GuardedCall([] { throw std::runtime_error("Cannot open file C:\\missing.bmp"); }));
  EXPECT_EQ(gReported, std::vector<std::string>{"Cannot open file C:\\missing.bmp"});
  // The installed reporter replaced the error box: nothing else reported it.
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST(GuardedCall, AHandlerThatReturnsReportsNothing) {
  RecordingReporterScope recording;
  int runs = 0;
  EXPECT_TRUE(GuardedCall([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(gReported.empty());
}

TEST(GuardedCall, TheApplicationInstalledItsErrorBoxAtStart) {
  THandlerErrorReporter installed;
  {
    RecordingReporterScope recording;
    installed = recording.Replaced();
  }
  ASSERT_NE(installed, nullptr);
  DialogWatcher boxes(kTitle);
  Application.SetTitle(kTitle);
  EXPECT_FALSE(GuardedCall([] { throw std::runtime_error("Cannot open file C:\\missing.emf"); }));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Seen()[0].Text, "Cannot open file C:\\missing.emf.");
}

TEST(GuardedCall, WithoutAnApplicationReporterAnExceptionStillEndsThere) {
  const THandlerErrorReporter installed = SetHandlerErrorReporter(nullptr);
  DialogWatcher boxes(kTitle);
  EXPECT_FALSE(GuardedCall([] { throw std::runtime_error("Cannot open file C:\\missing.ico"); }));
  SetHandlerErrorReporter(installed);
  EXPECT_EQ(boxes.Count(), 0u);
}
