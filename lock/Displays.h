// Which displays the lock covers: the primary alone (the default) or every display, and where
// the covers of the other displays go.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/Screen.h"

enum class DisplayCoverage { Primary, All };

// The Displays setting: "Primary" or "All" in any case; nullopt for any other value.
std::optional<DisplayCoverage> ParseDisplays(const std::string& value);

// The rectangles that the covers of the displays other than the primary take, in the order of
// the displays: none for Primary. A display that repeats an area already covered (the primary's
// or one listed before, as a mirrored display does) or has no area gets no cover.
std::vector<RECT> OtherDisplayCovers(const std::vector<toolkit::Screen::Monitor>& displays, DisplayCoverage coverage);
