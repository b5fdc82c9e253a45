// The watcher's command line as the lock writes it and the watcher reads it. Plain byte handling:
// also built for this machine under the sanitizers.
#include "text/WatcherArguments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::uintptr_t kLargest = std::numeric_limits<std::uintptr_t>::max();

TEST(WatcherArguments, EveryHandleValueComesBackAsItWent) {
  const text::WatcherHandles cases[] = {{0, 0}, {4, 8}, {152, 156}, {kLargest, 1}, {1, kLargest}, {kLargest, kLargest}};
  for (const text::WatcherHandles& handles : cases) {
    const std::string written = text::WatcherArguments(handles);
    SCOPED_TRACE(written);
    EXPECT_EQ(text::ParseWatcherArguments(written), handles);
  }
  EXPECT_EQ(text::WatcherArguments({152, 156}), "/watch 152 156");
}

TEST(WatcherArguments, AnythingElseIsNoWatchersCommandLine) {
  const char* const lines[] = {
      "",
      "/watch",
      "/watch ",
      "/watch 152",
      "/watch 152 ",
      "/watch 152 156 ",
      "/watch 152 156 all",
      "/watch 152 primary",
      "/watch  152 156",
      "/watch 152  156",
      " /watch 152 156",
      "/WATCH 152 156",
      "/watch -1 156",
      "/watch +152 156",
      "/watch 0x98 156",
      "/watch 152 156x",
      "/watch 18446744073709551616 1",  // one more than the largest 64-bit value
      "/watch 1 99999999999999999999999",
      "/settings",
      "/watch 152\t156",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(text::ParseWatcherArguments(line), std::nullopt);
  }
}

}  // namespace
