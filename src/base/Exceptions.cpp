/*
 * Formats printf-style text in two passes, the first measuring and the second writing.
 */
#include "base/Exceptions.h"

#include <cstdio>
#include <vector>

std::string FormatV(const char* format, va_list args) {
  va_list copy;
  // Measuring uses up a va_list, so it gets the copy and `args` stays fresh for writing.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return text;
}
