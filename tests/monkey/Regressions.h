// Streams that once broke the lock, shrunk: each runs in CI and must hold.
#pragma once

#include <vector>

#include "Event.h"

namespace monkey {

struct Regression {
  const char* what;
  Case stream;
};

const std::vector<Regression>& Regressions();

}  // namespace monkey
