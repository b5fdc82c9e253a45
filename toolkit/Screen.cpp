/*
 * Asks the system about the displays and the pointer at each call and keeps nothing between calls.
 * Monitors makes a list that a caller can hold on to, and MonitorsAre later compares such a list
 * with the displays present, position by position, so the order counts as well as the bounds.
 */
#include "Screen.h"

#include "Raii.h"

namespace toolkit::Screen {

int Width() { return GetSystemMetrics(SM_CXSCREEN); }
int Height() { return GetSystemMetrics(SM_CYSCREEN); }

int PixelsPerInch() {
  WindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

std::vector<Monitor> Monitors() {
  std::vector<Monitor> monitors;
  auto add = [](HMONITOR monitor, HDC, RECT*, LPARAM data) -> BOOL {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A display that does not answer is left out, and the enumeration goes on.
    if (GetMonitorInfoW(monitor, &info)) {
      reinterpret_cast<std::vector<Monitor>*>(data)->push_back(
          Monitor{info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
  };
  EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

bool MonitorsAre(const std::vector<Monitor>& known) {
  struct Comparison {
    const std::vector<Monitor>& known;
    size_t seen = 0;
    bool same = true;
  } comparison{known};
  // The enumeration gives each display's bounds itself, and the primary display is the one at the
  // origin: no further question per display (each goes through the system's list of displays).
  auto compare = [](HMONITOR, HDC, RECT* bounds, LPARAM data) -> BOOL {
    auto& c = *reinterpret_cast<Comparison*>(data);
    const bool primary = bounds->left == 0 && bounds->top == 0;
    c.same =
        c.seen < c.known.size() && EqualRect(&c.known[c.seen].bounds, bounds) && c.known[c.seen].primary == primary;
    ++c.seen;
    // FALSE ends the enumeration at the first difference.
    return c.same;
  };
  EnumDisplayMonitors(nullptr, nullptr, compare, reinterpret_cast<LPARAM>(&comparison));
  // The count catches a display that has gone: with two known and one left, the one matches but
  // seen is 1. An added one fails earlier, as seen has then reached known.size().
  return comparison.same && comparison.seen == known.size();
}

RECT Primary() { return RECT{0, 0, Width(), Height()}; }

std::optional<POINT> Pointer() {
  POINT point;
  if (!GetCursorPos(&point)) return std::nullopt;
  return point;
}

}  // namespace toolkit::Screen
