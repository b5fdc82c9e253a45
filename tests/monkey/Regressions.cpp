#include "Regressions.h"

namespace monkey {

// Paste the line that the monkey prints for a shrunk stream, with one line on what it broke.
const std::vector<Regression>& Regressions() {
  static const std::vector<Regression> table = {
  };
  return table;
}

}  // namespace monkey
