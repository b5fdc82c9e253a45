// The primary display and the others, read anew at each use.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

namespace toolkit::Screen {

int Width();
int Height();
// Pixels per logical inch of the display; forms are designed at 96.
int PixelsPerInch();

struct Monitor {
  RECT bounds;  // virtual-screen coordinates: a display left of or above the primary has negative ones
  bool primary;
};
// Every display, in the system's order.
std::vector<Monitor> Monitors();
// Whether the displays are exactly these still: asked often, so it allocates nothing.
bool MonitorsAre(const std::vector<Monitor>& known);

// The primary display's bounds.
RECT Primary();
// Where the mouse pointer is, in virtual-screen coordinates; nothing when the system does not say
// (the input goes to another desktop).
std::optional<POINT> Pointer();

}  // namespace toolkit::Screen
