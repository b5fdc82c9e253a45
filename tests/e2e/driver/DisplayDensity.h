// The display's density (DPI) for programs started while it lives: the prefix's LogPixels, which a
// Wine program reads at its start. The value before comes back at the end.
#pragma once

#include <windows.h>

#include "toolkit/Raii.h"

namespace e2e {

class DisplayDensity {
 public:
  explicit DisplayDensity(DWORD dpi);
  ~DisplayDensity();
  DisplayDensity(const DisplayDensity&) = delete;
  DisplayDensity& operator=(const DisplayDensity&) = delete;

 private:
  toolkit::RegKey key_;
  DWORD previous_ = 96;
  bool hadValue_ = false;
};

}  // namespace e2e
