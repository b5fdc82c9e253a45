// Streams that once broke the lock, shrunk: each runs in CI and must hold.
#pragma once

#include <vector>

#include "Event.h"

namespace monkey {

struct Regression {
  const char* what;
  Case stream;
  bool allDisplays = false;  // for the bench of two displays, with Displays=All
};

const std::vector<Regression>& Regressions();

}  // namespace monkey
