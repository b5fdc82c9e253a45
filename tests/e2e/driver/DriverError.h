// How the driver fails: one exception whose UTF-8 text GoogleTest prints as the test's failure.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace e2e {

class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws what went wrong with the system's text for GetLastError().
[[noreturn]] void ThrowLastError(const std::string& what);

// The system's text for an error code, in UTF-8.
std::string SystemErrorUtf8(DWORD code);

}  // namespace e2e
