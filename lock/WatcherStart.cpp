#include "WatcherStart.h"

#include <exception>

namespace {
// Starts tried after the one at the program's start before a failure is reported, a tick apart:
// a process can fail to start for a moment while the system starts another.
constexpr int kRetries = 2;
}  // namespace

void WatcherStart::Begin() noexcept {
  try {
    watcher_ = std::make_unique<TaskbarWatcher>();
    watcher_->StartInBackground();
  } catch (const std::exception&) {
    watcher_.reset();  // made again at the retry, which reports what keeps failing
  }
}

void WatcherStart::WillHide(HiddenTaskbars hidden) {
  hidden_ = hidden;
  state_ = watcher_ && watcher_->WillHide(hidden) ? State::Running : State::RetryAtNextTick;
}

void WatcherStart::Tick() {
  if (state_ != State::RetryAtNextTick) return;
  try {
    if (!watcher_) {
      auto watcher = std::make_unique<TaskbarWatcher>();
      watcher->WillHide(hidden_);
      watcher_ = std::move(watcher);
    }
    watcher_->Start();
    state_ = State::Running;
  } catch (const std::exception&) {
    if (++retries_ < kRetries) return;
    state_ = State::GivenUp;
    throw;
  }
}
