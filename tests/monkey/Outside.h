// mildan as a user sees it from outside: its windows, their classes, captions and texts; the
// taskbars and the displays.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace monkey {

struct MildanWindows {
  HWND application = nullptr;      // the task-list entry's window
  std::vector<HWND> all;           // every top-level window of the process, sorted by class then handle
  std::vector<HWND> covers;        // visible lock screen and covers of other displays
  std::vector<HWND> usable;        // visible and enabled, the application's window aside
  std::vector<HWND> messageBoxes;  // visible system message boxes
};

MildanWindows WindowsOf(DWORD processId);

// The message box's caption and text, UTF-16.
struct BoxText {
  std::wstring caption;
  std::wstring text;
};
BoxText TextOf(HWND messageBox);

// Visible taskbars: the main one and those of other displays.
std::vector<HWND> VisibleTaskbars();

// Each display's rectangle, the primary first.
std::vector<RECT> Displays();

}  // namespace monkey
