// Everything the driver waits for: polled, with a limit, and a failure that says what did not happen.
#pragma once

#include <functional>
#include <string>

namespace e2e {

// Not std::chrono: <chrono> does not compile with narrow literals in code page 932 (its "µs").
using Milliseconds = unsigned long;
inline constexpr Milliseconds kDefaultTimeout = 10000;
inline constexpr Milliseconds kPollInterval = 20;

// Polls done() until it holds. Past the timeout: a screenshot named after the running test (when
// MILDAN_SCREENSHOTS is set), then DriverError "timed out after N ms waiting for " + what.
// The second form builds its text only on failure, so it can describe the state at that moment.
void WaitUntil(const std::function<bool()>& done, const std::string& what, Milliseconds timeout = kDefaultTimeout);
void WaitUntil(const std::function<bool()>& done, const std::function<std::string()>& what,
               Milliseconds timeout = kDefaultTimeout);

// Polls probe() until its result converts to true (a window, a non-empty optional) and returns it.
template <typename Probe, typename What>
auto WaitFor(Probe probe, const What& what, Milliseconds timeout = kDefaultTimeout) {
  decltype(probe()) result{};
  WaitUntil(
      [&] {
        result = probe();
        return static_cast<bool>(result);
      },
      what, timeout);
  return result;
}

}  // namespace e2e
