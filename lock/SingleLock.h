// One lock at a time in the user's session, from whatever folder it was started: the desktop has
// one taskbar. The mark is a named object of the session, held for the whole run.
#pragma once

#include "toolkit/Raii.h"

class SingleLock {
 public:
  SingleLock();
  SingleLock(const SingleLock&) = delete;
  SingleLock& operator=(const SingleLock&) = delete;

  // Something holds the mark already: most likely another copy of the program, which then is
  // the one lock.
  bool MarkHeld() const { return markHeld_; }

 private:
  toolkit::KernelHandle mark_;
  bool markHeld_ = false;
};
