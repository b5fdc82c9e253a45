// One settings dialog at a time in the user's session: a second "mildan.exe /settings" brings
// the open one forward. Its own mark, apart from the lock's: the settings are no lock.
#pragma once

#include "toolkit/Raii.h"

class SingleSettings {
 public:
  SingleSettings();
  SingleSettings(const SingleSettings&) = delete;
  SingleSettings& operator=(const SingleSettings&) = delete;

  // Another copy of the program holds the mark: its settings dialog is open.
  bool AnotherRuns() const { return anotherRuns_; }

 private:
  toolkit::KernelHandle mark_;
  bool anotherRuns_ = false;
};
