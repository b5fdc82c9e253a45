// One lock at a time in the user's session, from whatever folder it was started: the desktop has
// one taskbar. The mark is a named object of the session, held for the whole run.
#pragma once

#include "toolkit/Raii.h"

class SingleLock {
 public:
  SingleLock();
  SingleLock(const SingleLock&) = delete;
  SingleLock& operator=(const SingleLock&) = delete;

  // Another copy of the program holds the mark: this one must not lock.
  bool AnotherRuns() const { return anotherRuns_; }

 private:
  toolkit::KernelHandle mark_;
  bool anotherRuns_ = false;
};
