// The displays of the bench of plugged displays (plugged-displays-run.sh), set as a remote desktop
// client sets them: RFB's SetDesktopSize to the bench's Xvnc, which makes an output for each
// screen. Wine takes the outputs as monitors, as Windows takes a display plugged in or out; it
// announces none of them to the programs (no WM_DISPLAYCHANGE), so a program sees them when it looks.
#pragma once

#include <windows.h>

#include <vector>

namespace plugged_displays {

// The displays that the bench starts with, and comes back to after each test: the primary alone.
inline constexpr RECT kPrimary{0, 0, 1024, 768};

// Makes these the displays (the first one primary, at (0,0)) and waits until this program sees them.
void PlugIn(const std::vector<RECT>& displays);

// The displays of the test for as long as it lives; the primary alone again after it.
class DisplaysPlugged {
 public:
  explicit DisplaysPlugged(const std::vector<RECT>& displays) { PlugIn(displays); }
  ~DisplaysPlugged();
  DisplaysPlugged(const DisplaysPlugged&) = delete;
  DisplaysPlugged& operator=(const DisplaysPlugged&) = delete;
};

}  // namespace plugged_displays
