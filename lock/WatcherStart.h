// The watcher's start as the lock needs it: begun in the background while the program comes up,
// told what the lock hides before anything is hidden, tried again at the next ticks of the lock's
// check when it failed, and reported when it keeps failing.
#pragma once

#include <memory>

#include "TaskbarRestore.h"
#include "TaskbarWatcher.h"

class WatcherStart {
 public:
  enum class State { NotYet, RetryAtNextTick, Running, GivenUp };

  // At the program's start. What fails here is tried again at the lock.
  void Begin() noexcept;
  // Right before the lock hides these taskbars.
  void WillHide(HiddenTaskbars hidden);
  // At each tick of the lock's check: the try that is due. Raises the system's error text when
  // the last one failed; the lock goes on without the watcher.
  void Tick();

 private:
  std::unique_ptr<TaskbarWatcher> watcher_;  // none when it could not be made
  HiddenTaskbars hidden_ = HiddenTaskbars::None;
  State state_ = State::NotYet;
  int retries_ = 0;
};
