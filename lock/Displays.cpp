/*
 * Turns the Displays setting into a coverage, leaving the fallback for a bad value to the caller,
 * and works out which display areas need a cover of their own.
 */
#include "Displays.h"

#include <algorithm>

namespace {

// Code page 932 lead bytes are never ASCII letters, so a byte-wise comparison is safe.
bool EqualsIgnoringAsciiCase(const std::string& text, const std::string& word) {
  // The sizes are compared first: std::equal would otherwise read past the end of a shorter word.
  return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(a) == lower(b);
         });
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

std::optional<DisplayCoverage> ParseDisplays(const std::string& value) {
  if (EqualsIgnoringAsciiCase(value, "Primary")) return DisplayCoverage::Primary;
  if (EqualsIgnoringAsciiCase(value, "All")) return DisplayCoverage::All;
  return std::nullopt;
}

std::vector<RECT> OtherDisplayCovers(const std::vector<toolkit::Screen::Monitor>& displays, DisplayCoverage coverage) {
  std::vector<RECT> covers;
  if (coverage == DisplayCoverage::Primary) return covers;
  std::vector<RECT> taken;
  // The primary's area goes in before the main pass, so a mirror listed ahead of the primary is
  // skipped too.
  for (const toolkit::Screen::Monitor& display : displays) {
    if (display.primary) taken.push_back(display.bounds);
  }
  for (const toolkit::Screen::Monitor& display : displays) {
    const RECT& r = display.bounds;
    if (display.primary || r.right <= r.left || r.bottom <= r.top) continue;
    // Only an identical rectangle counts as a repeat; a partly overlapping display still gets its
    // cover.
    if (std::any_of(taken.begin(), taken.end(), [&](const RECT& t) { return SameRect(t, r); })) continue;
    taken.push_back(r);
    covers.push_back(r);
  }
  return covers;
}
