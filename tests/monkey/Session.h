// Running a case against the real mildan.exe, and shrinking one that breaks an invariant.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Event.h"

namespace monkey {

struct Break {
  std::size_t event = 0;  // the index of the event after which it did not hold; SIZE_MAX: at the start
  std::string invariant;
  std::string detail;
};

struct Outcome {
  unsigned applied = 0;  // events sent (a stream stops once mildan has ended)
  unsigned unsent = 0;   // events that found nothing to act on, or failed on the way: not counted as sent
  unsigned settingsOpened = 0, settingsSaved = 0;  // settings dialogs opened, and saved
  std::optional<Break> broken;
};

struct Limits {
  bool verbose = false;      // print each event as it is sent
  unsigned settleMs = 3000;  // how long an invariant may take to hold again after an event
  bool allDisplays = false;
};

Outcome RunCase(const Case& c, const Limits& limits);

// Delta debugging over the events: a shorter case that still breaks the same invariant, trying
// at most maxRuns candidates. Prints each step.
Case Shrink(const Case& failing, const Break& broken, const Limits& limits, unsigned maxRuns);

}  // namespace monkey
