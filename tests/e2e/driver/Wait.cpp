#include "Wait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "DriverError.h"
#include "Screenshot.h"

namespace e2e {
namespace {

// "Suite.Test-timeout-N", so that each timed-out wait of a test leaves its own picture.
std::string FailureShotName() {
  static int count = 0;
  std::string name = "timeout";
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name = std::string(test->test_suite_name()) + "." + test->name() + "-timeout";
  }
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':') c = '_';  // parameterised tests' names
  }
  return name + "-" + std::to_string(++count);
}

std::string SaveFailureShot() {
  try {
    const std::string path = Screenshot::Capture().Save(FailureShotName());
    return path.empty() ? std::string() : "\nscreenshot: " + path;
  } catch (const DriverError& error) {
    return std::string("\nno screenshot: ") + error.what();
  }
}

}  // namespace

void WaitUntil(const std::function<bool()>& done, const std::string& what, Milliseconds timeout) {
  WaitUntil(done, [&] { return what; }, timeout);
}

void WaitUntil(const std::function<bool()>& done, const std::function<std::string()>& what, Milliseconds timeout) {
  const ULONGLONG deadline = GetTickCount64() + timeout;
  for (;;) {
    if (done()) return;
    if (GetTickCount64() >= deadline) break;
    Sleep(kPollInterval);
  }
  // One last look: the poll may have slept past the moment it became true.
  if (done()) return;
  const std::string message = "timed out after " + std::to_string(timeout) + " ms waiting for " + what();
  throw DriverError(message + SaveFailureShot());
}

}  // namespace e2e
