#pragma once
// Runs test code from inside whatever message loop is running (a modal box's, a dialog's):
// the call is made by a thread timer of this thread, so it happens once the code under test
// has started its loop.

#include <chrono>
#include <functional>
#include <vector>

// Calls `action` once, `delay` after the next message loop starts handling messages.
void CallSoon(std::function<void()> action, std::chrono::milliseconds delay = std::chrono::milliseconds(50));

// Calls `check` every `interval` until it returns true (then stops).
void CallUntil(std::function<bool()> check, std::chrono::milliseconds interval = std::chrono::milliseconds(50));

// Runs `steps` one after another from inside the running loop: a step that returns false is
// asked again a little later. When `timeout` has passed the remaining steps are dropped and
// `onTimeout` runs (it should end the loop under test).
void RunSteps(std::vector<std::function<bool()>> steps, std::function<void()> onTimeout,
              std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Stops every call still waiting (at the end of a test).
void CancelDeferredCalls();
