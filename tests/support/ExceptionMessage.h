#pragma once
// What a test expects of a failure: the message of the exception that an action raises.

#include <functional>
#include <string>

#include "base/Exceptions.h"

// What MessageOf gives for an action that raises nothing.
inline constexpr char kNoException[] = "(no exception)";

// The message of the exception of type E that `action` raises, or kNoException. An exception
// of another type goes on to the test, which fails with it.
template <typename E = Exception>
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return kNoException;
}
