// Starting a probe program of the tests and waiting for it.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

// Runs exe with the arguments (each quoted) and returns its exit code; throws std::runtime_error
// when it cannot be started or runs past the timeout.
DWORD RunAndWait(const std::string& exe, const std::string& arguments, DWORD timeoutMilliseconds = 60000);

}  // namespace testing_support
