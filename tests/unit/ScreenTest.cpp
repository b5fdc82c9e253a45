// The check's look at the displays: the displays just read are the same, and any other list is not.
#include "toolkit/Screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using toolkit::Screen::Monitor;

TEST(Screen, TheDisplaysAreTheSameOnlyAsTheyWereRead) {
  const std::vector<Monitor> read = toolkit::Screen::Monitors();
  ASSERT_FALSE(read.empty());
  EXPECT_TRUE(toolkit::Screen::MonitorsAre(read)) << "as read";

  Monitor other = read.front();
  OffsetRect(&other.bounds, 1, 0);
  std::vector<Monitor> moved = read, primaryElsewhere = read, oneMore = read;
  moved.front().bounds.right += 1;
  primaryElsewhere.front().primary = !primaryElsewhere.front().primary;
  oneMore.push_back(other);
  const struct {
    const char* what;
    std::vector<Monitor> known;
  } others[] = {
      {"a display of another size", moved},
      {"the primary display another one", primaryElsewhere},
      {"one display more", oneMore},
      {"one display fewer", std::vector<Monitor>(read.begin() + 1, read.end())},
  };
  for (const auto& row : others) EXPECT_FALSE(toolkit::Screen::MonitorsAre(row.known)) << row.what;
}

}  // namespace
