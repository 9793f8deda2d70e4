#include "win/window/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "base/Exceptions.h"
#include "support/DialogWatcher.h"
#include "support/WineTestSupport.h"

using namespace std::chrono_literals;

namespace {

// A timer that counts its ticks.
struct CountedTimer {
  explicit CountedTimer(TComponent& owner) : Timer(TComponent::Create<TTimer>(owner)) {
    Timer.OnTimer = [this](TObject*) { ++Ticks; };
  }
  TTimer& Timer;
  int Ticks = 0;
};

class TimerTest : public testing::Test {
protected:
  // A second timer serves as the clock of the waits: "n of its ticks" is a bound measured
  // by the same message loop that delivers the ticks under test.
  void SetUp() override {
    Clock.Timer.SetInterval(50);
    Clock.Timer.SetEnabled(true);
  }
  bool WaitForClockTicks(int count) {
    const int until = Clock.Ticks + count;
    return PumpMessagesUntil([&] { return Clock.Ticks >= until; });
  }

  TComponent Owner{nullptr};
  CountedTimer Clock{Owner};
};

}  // namespace

TEST_F(TimerTest, IsCreatedDisabledAtOneSecond) {
  TTimer& timer = TComponent::Create<TTimer>(Owner);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
}

TEST_F(TimerTest, TicksWhileEnabledAndNeverAfter) {
  CountedTimer counted(Owner);
  counted.Timer.SetInterval(20);
  counted.Timer.SetEnabled(true);
  ASSERT_TRUE(PumpMessagesUntil([&] { return counted.Ticks >= 3; }));

  counted.Timer.SetEnabled(false);
  const int ticks = counted.Ticks;
  ASSERT_TRUE(WaitForClockTicks(6));
  EXPECT_EQ(counted.Ticks, ticks);
}

TEST_F(TimerTest, DisabledOrZeroIntervalNeverTicks) {
  CountedTimer disabled(Owner);
  disabled.Timer.SetInterval(10);
  CountedTimer zero(Owner);
  zero.Timer.SetInterval(0);
  zero.Timer.SetEnabled(true);
  EXPECT_TRUE(zero.Timer.Enabled());

  ASSERT_TRUE(WaitForClockTicks(6));
  EXPECT_EQ(disabled.Ticks, 0);
  EXPECT_EQ(zero.Ticks, 0);
}

TEST_F(TimerTest, SameIntervalKeepsTheCountdownADifferentOneRestartsIt) {
  // Set the same interval again on every clock tick: the countdown goes on and the timer
  // ticks; alternating between two intervals restarts it each time, so it never ticks.
  CountedTimer same(Owner);
  same.Timer.SetInterval(300);
  same.Timer.SetEnabled(true);
  CountedTimer changed(Owner);
  changed.Timer.SetInterval(1000);
  changed.Timer.SetEnabled(true);
  Clock.Timer.OnTimer = [&](TObject*) {
    ++Clock.Ticks;
    same.Timer.SetInterval(300);
    changed.Timer.SetInterval(changed.Timer.Interval() == 1000 ? 1001 : 1000);
  };
  ASSERT_TRUE(PumpMessagesUntil([&] { return same.Ticks >= 1; }));
  ASSERT_TRUE(WaitForClockTicks(40));  // two seconds at least
  EXPECT_EQ(changed.Ticks, 0);
}

TEST_F(TimerTest, ExceptionOfATickReachesTheErrorBoxAndTheTimerGoesOn) {
  DialogWatcher watcher("Solvanta' Tapestrel");
  TTimer& timer = TComponent::Create<TTimer>(Owner);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 1) throw Exception("Картинка не найдена");
  };
  timer.SetInterval(30);
  timer.SetEnabled(true);
  ASSERT_TRUE(watcher.WaitForCount(1));
  ASSERT_TRUE(PumpMessagesUntil([&] { return ticks >= 3; }));
  timer.SetEnabled(false);
  const auto seen = watcher.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "Картинка не найдена.");
  EXPECT_EQ(seen[0].Icon, IDI_HAND);
}

TEST_F(TimerTest, DestroyedTimerTicksNoMore) {
  CountedTimer counted(Owner);
  counted.Timer.SetInterval(10);
  counted.Timer.SetEnabled(true);
  ASSERT_TRUE(PumpMessagesUntil([&] { return counted.Ticks >= 1; }));
  Owner.DestroyComponent(counted.Timer);
  const int ticks = counted.Ticks;
  ASSERT_TRUE(WaitForClockTicks(4));
  EXPECT_EQ(counted.Ticks, ticks);
}

namespace {
BOOL CALLBACK CollectUtilityWindow(HWND window, LPARAM param) {
  char name[64];
  if (GetClassNameA(window, name, sizeof(name)) && std::string(name) == "KorvexUtilityWindow")
    reinterpret_cast<std::set<HWND>*>(param)->insert(window);
  return TRUE;
}

// The hidden windows of this thread.
std::set<HWND> UtilityWindows() {
  std::set<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectUtilityWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}
}  // namespace

TEST(TimerWindow, IsMadeWhenTheTimerFirstRunsAndKeptAfter) {
  TComponent owner(nullptr);
  const std::set<HWND> before = UtilityWindows();
  TTimer& timer = TComponent::Create<TTimer>(owner);
  // Set up but stopped, as the program's is until its settings are read: no window yet.
  timer.SetInterval(40);
  timer.SetEnabled(false);
  EXPECT_EQ(UtilityWindows(), before);
  timer.SetEnabled(true);
  std::set<HWND> added = UtilityWindows();
  for (HWND window : before) added.erase(window);
  ASSERT_EQ(added.size(), 1u);
  // Stopped and started again, it keeps the one window.
  timer.SetEnabled(false);
  timer.SetEnabled(true);
  std::set<HWND> after = UtilityWindows();
  for (HWND window : before) after.erase(window);
  EXPECT_EQ(after, added);
}

TEST(TimerRefusal, RefusedTimerFailsAndKeepsItsState) {
  // The system refuses a timer on a window that is gone: take away the timer's hidden window
  // (the one its first run made), then enable a stopped timer or change a running one's
  // interval.
  const struct {
    bool EnabledBefore;
    void (*Change)(TTimer&);
  } cases[] = {
      {false, [](TTimer& t) { t.SetEnabled(true); }},
      {true, [](TTimer& t) { t.SetInterval(80); }},
  };
  for (const auto& c : cases) {
    TComponent owner(nullptr);
    const std::set<HWND> before = UtilityWindows();
    TTimer& timer = TComponent::Create<TTimer>(owner);
    timer.SetInterval(40);
    timer.SetEnabled(true);
    std::set<HWND> added = UtilityWindows();
    for (HWND window : before) added.erase(window);
    ASSERT_EQ(added.size(), 1u);
    timer.SetEnabled(c.EnabledBefore);
    ASSERT_TRUE(DestroyWindow(*added.begin()));
    try {
      c.Change(timer);
      ADD_FAILURE() << "the timer was not refused";
    } catch (const EOutOfResources& e) {
      EXPECT_EQ(e.Message(), "Not enough timers available");
    }
    EXPECT_EQ(timer.Enabled(), c.EnabledBefore);
    EXPECT_EQ(timer.Interval(), 40u);
  }
}
