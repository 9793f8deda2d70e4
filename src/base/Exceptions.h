#pragma once
// The exceptions of the program. Every failure is one of these; whatever escapes an event
// handler ends in the error box (TApplication::HandleException).

#include <cstdarg>
#include <exception>
#include <string>

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

#define KORVEX_EXCEPTION(Name, Base) \
  class Name : public Base {         \
  public:                            \
    using Base::Base;                \
  }

// A silent exception: it leaves the handler but the error box shows nothing.
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
};

KORVEX_EXCEPTION(ERegistryException, Exception);
KORVEX_EXCEPTION(EConvertError, Exception);  // "'%s' is not a valid integer value"
KORVEX_EXCEPTION(EIntOverflow, Exception);   // "Integer overflow"
KORVEX_EXCEPTION(ERangeError, Exception);    // "Range check error"
KORVEX_EXCEPTION(EZeroDivide, Exception);    // "Division by zero"
KORVEX_EXCEPTION(EInvalidOp, Exception);     // "Invalid floating point operation"
KORVEX_EXCEPTION(EStreamError, Exception);
KORVEX_EXCEPTION(EFOpenError, EStreamError);     // "Cannot open file %s"
KORVEX_EXCEPTION(EFCreateError, EStreamError);   // "Cannot create file %s"
KORVEX_EXCEPTION(EInvalidGraphic, Exception);    // "Unknown picture file extension (.%s)"
KORVEX_EXCEPTION(EInvalidImage, Exception);      // "Bitmap image is not valid", ...
KORVEX_EXCEPTION(EJPEG, Exception);              // "JPEG error #%d"
KORVEX_EXCEPTION(EOutOfResources, Exception);    // "Not enough timers available"
KORVEX_EXCEPTION(EIniFileException, Exception);  // "Unable to write to %s"
KORVEX_EXCEPTION(EOleError, Exception);
KORVEX_EXCEPTION(EOleSysError, EOleError);
KORVEX_EXCEPTION(EIntfCastError, Exception);  // "Interface not supported"
KORVEX_EXCEPTION(EOSError, Exception);        // a failed system call of our own layer
KORVEX_EXCEPTION(EInvalidOperation, Exception);
KORVEX_EXCEPTION(EInvalidCast, Exception);

#undef KORVEX_EXCEPTION
