// mildan as a user sees it from outside: the windows of its lock and of its settings dialog, their
// classes, captions and texts; the taskbars and the displays.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace monkey {

// A top-level window as one look saw it.
struct SeenWindow {
  HWND handle = nullptr;
  std::wstring className;
  bool visible = false;
  bool enabled = false;
  bool iconic = false;  // asked of the settings' visible windows only
};

struct MildanWindows {
  HWND application = nullptr;      // the task-list entry's window
  std::vector<SeenWindow> all;     // every top-level window of the process, sorted by class then handle
  std::vector<HWND> covers;        // visible lock screen and covers of other displays
  std::vector<HWND> usable;        // visible and enabled, the application's window aside
  std::vector<HWND> messageBoxes;  // visible system message boxes
};

// The top-level windows as one look saw them.
struct Look {
  MildanWindows mildan;    // the lock's
  MildanWindows settings;  // the settings dialog's run (mildan.exe /settings); its minimised windows are not usable
  std::vector<HWND> taskbars;           // the main taskbar, when visible
  std::vector<HWND> secondaryTaskbars;  // the visible taskbars of other displays
  // Visible windows of the settings' two forms (the password check, the dialog), of any process.
  std::vector<HWND> settingsForms;
  // Visible windows of the lock's forms (its lock screen, covers, setup) of any process but the lock's.
  std::vector<HWND> lockFormsElsewhere;
};

// Looks at the top-level windows in one pass. Under Wine each question about another process's
// window is a trip to the server, and the checks look after every event: what never changes in a
// window's life (its process and class) is asked once and remembered.
class Desktop {
 public:
  // The lock's process and the settings' (0: none).
  Look LookAt(DWORD lockId, DWORD settingsId);

 private:
  struct Known {
    DWORD processId = 0;
    std::wstring className;
  };
  std::unordered_map<HWND, Known> known_;
};

// The message box's caption and text, UTF-16.
struct BoxText {
  std::wstring caption;
  std::wstring text;
};
BoxText TextOf(HWND messageBox);

// Each display's rectangle, the primary first.
std::vector<RECT> Displays();

}  // namespace monkey
