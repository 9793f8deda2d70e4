// The start of a program that finds another instance running, seen from inside: the warning
// box and the quit request. A test program of its own, since a process takes the guard once.

#include <gtest/gtest.h>

#include "support/DialogWatcher.h"
#include "support/KorvexProcess.h"
#include "support/MainFormSession.h"
#include "support/ProgramPlaces.h"
#include "support/WineTestSupport.h"

TEST(InstanceGuard, AnotherInstanceMakesTheStartWarnAndAskToQuit) {
  DeleteSolvantaKey();
  KorvexProcess first(KorvexProcess::Install(kProgramDir));
  ASSERT_NE(first.WaitForMainWindow(), nullptr);

  DialogWatcher watcher("Предупреждение");
  {
    MainFormSession session;
    ASSERT_EQ(watcher.Count(), 1u);
    const SeenDialog warning = watcher.Seen().front();
    EXPECT_EQ(warning.Text, "Solvanta Tapestrel\rУже запущен");
    EXPECT_EQ(warning.Icon, IDI_EXCLAMATION);
    EXPECT_EQ(warning.Owner, session.Form().Handle());
    EXPECT_EQ(warning.Buttons.size(), 1u);

    // The rest of the start sequence ran as in a first instance.
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKorvexKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_TRUE(TakeQuitRequest());
  }
  EXPECT_TRUE(first.Running());
}
