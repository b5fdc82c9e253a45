#include "Taskbar.h"

#include "DriverError.h"

namespace e2e {

HWND Taskbar() {
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (!taskbar) throw DriverError("the desktop has no taskbar (Shell_TrayWnd): is the test bench running?");
  return taskbar;
}

bool VisibleOnceTaken(HWND window) {
  // A message sent now is taken after the requests sent before it.
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  return IsWindowVisible(window) != FALSE;
}

bool TaskbarVisible() { return VisibleOnceTaken(Taskbar()); }
void ShowTaskbar() { ShowWindow(Taskbar(), SW_SHOWNA); }
void HideTaskbar() { ShowWindow(Taskbar(), SW_HIDE); }

}  // namespace e2e
