// Which of the system's icons a message box shows, told from the screen: the icon's handle
// belongs to the other process, its pixels are what the user sees.
#pragma once

#include <windows.h>

#include <ostream>

#include "Wait.h"

namespace e2e {

enum class SystemIcon { kNone, kError, kWarning, kInformation, kQuestion, kUnknown };
void PrintTo(SystemIcon icon, std::ostream* out);

// kNone when the box has no icon; kUnknown when what is on the screen there matches none of the
// system's icons within the timeout (another icon, or the box covered by another window).
SystemIcon ShownIcon(HWND box, Milliseconds timeout = 2000);

}  // namespace e2e
