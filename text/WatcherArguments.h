// The watcher's command line after the program's name: "/watch PROCESS PIPE", the two handle
// values it inherits from the lock, written and read in one place so that the two agree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

struct WatcherHandles {
  std::uintptr_t lock = 0;      // the lock's process
  std::uintptr_t fromLock = 0;  // the pipe's end to read
  bool operator==(const WatcherHandles&) const = default;
};

std::string WatcherArguments(const WatcherHandles& handles);

// Only the exact spelling WatcherArguments writes (decimal values that fit, one blank between):
// anything else is no watcher's command line.
std::optional<WatcherHandles> ParseWatcherArguments(std::string_view arguments);

}  // namespace text
