// One settings dialog at a time in the user's session: a second "mildan.exe /settings" brings
// the open one forward. Its own mark, apart from the lock's: the settings are no lock.
#pragma once

#include "toolkit/Raii.h"

class SingleSettings {
 public:
  SingleSettings();
  SingleSettings(const SingleSettings&) = delete;
  SingleSettings& operator=(const SingleSettings&) = delete;

  // Something holds the mark already: most likely another copy of the program, whose settings
  // dialog is open.
  bool MarkHeld() const { return markHeld_; }

 private:
  toolkit::KernelHandle mark_;
  bool markHeld_ = false;
};
