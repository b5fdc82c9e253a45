#include "Regressions.h"

namespace monkey {

// Paste the line that the monkey prints for a shrunk stream, with one line on what it broke.
const std::vector<Regression>& Regressions() {
  static const std::vector<Regression> table = {
      {"another program minimises the lock screen", {Start::kPassword, {{Kind::kMinimiseWindow, 0, 197}}}},
      {"another program minimises the unlock dialog", {Start::kPassword, {{Kind::kMinimiseWindow, 2, 100}}}},
      {"the taskbar shown with no message", {Start::kPassword, {{Kind::kTaskbarShown, 45747, 188}}}},
      {"a second start", {Start::kPassword, {{Kind::kSecondStart, 0, 100}}}},
      {"a second start during the setup", {Start::kFirstRun, {{Kind::kSecondStart, 0, 100}}}},
  };
  return table;
}

}  // namespace monkey
