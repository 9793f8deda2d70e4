#pragma once
// What a test expects of a failure: the message of the exception that an action raises.
// Portable: the native tests use it too.

#include <functional>
#include <string>
#include <type_traits>

#include "base/Exceptions.h"

// What MessageOf gives for an action that raises nothing.
inline constexpr char kNoException[] = "(no exception)";

// The message of the exception of type E that `action` raises, or kNoException. An exception
// of another type goes on to the test, which fails with it. E may be any standard exception
// (its what()), for code that passes on what others raise.
template <typename E = Exception>
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    if constexpr (std::is_base_of_v<Exception, E>)
      return e.Message();
    else
      return e.what();
  }
  return kNoException;
}
