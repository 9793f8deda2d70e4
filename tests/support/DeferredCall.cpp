/*
 * Runs test callbacks from thread timers, which fire while this thread dispatches messages.
 * Schedule stores a check under its timer id, and Fire looks it up there, runs it and sets a new
 * timer if it returned false. CallSoon, CallUntil and RunSteps all go through this path.
 */
#include "support/DeferredCall.h"

#include <windows.h>

#include <map>
#include <memory>

namespace {

std::map<UINT_PTR, std::function<bool()>>& Pending() {
  static std::map<UINT_PTR, std::function<bool()>> pending;
  return pending;
}

void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = Pending().find(id);
  // A timer message may still arrive after CancelDeferredCalls has emptied the map; it then finds
  // no entry and does nothing.
  if (found == Pending().end()) {
    KillTimer(nullptr, id);
    return;
  }
  // The check may start a loop of its own: it is taken out first, so it never runs twice.
  std::function<bool()> check = std::move(found->second);
  Pending().erase(found);
  KillTimer(nullptr, id);
  if (!check()) {
    const UINT_PTR again = SetTimer(nullptr, 0, 50, Fire);
    Pending()[again] = std::move(check);
  }
}

void Schedule(std::function<bool()> check, std::chrono::milliseconds delay) {
  const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(delay.count()), Fire);
  Pending()[id] = std::move(check);
}

}  // namespace

void CallSoon(std::function<void()> action, std::chrono::milliseconds delay) {
  Schedule(
      [action = std::move(action)] {
        action();
        return true;
      },
      delay);
}

void CallUntil(std::function<bool()> check, std::chrono::milliseconds interval) {
  Schedule(std::move(check), interval);
}

void CancelDeferredCalls() {
  for (auto& entry : Pending()) KillTimer(nullptr, entry.first);
  Pending().clear();
}

void RunSteps(std::vector<std::function<bool()>> steps, std::function<void()> onTimeout,
              std::chrono::milliseconds timeout) {
  struct State {
    std::vector<std::function<bool()>> Steps;
    size_t Next = 0;
    std::chrono::steady_clock::time_point Deadline;
    std::function<void()> OnTimeout;
  };
  // The state is shared because the check outlives this call and moves between timers.
  auto state = std::make_shared<State>();
  state->Steps = std::move(steps);
  state->Deadline = std::chrono::steady_clock::now() + timeout;
  state->OnTimeout = std::move(onTimeout);
  CallUntil([state] {
    while (state->Next < state->Steps.size()) {
      if (std::chrono::steady_clock::now() >= state->Deadline) {
        if (state->OnTimeout) state->OnTimeout();
        return true;
      }
      // A false result leaves Next unchanged, so the next timer asks the same step again without
      // repeating finished ones. Steps that succeed follow each other within one timer call.
      if (!state->Steps[state->Next]()) return false;
      ++state->Next;
    }
    return true;
  });
}
