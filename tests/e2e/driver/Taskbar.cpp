#include "Taskbar.h"

#include "DriverError.h"

namespace e2e {

HWND Taskbar() {
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (!taskbar) throw DriverError("the desktop has no taskbar (Shell_TrayWnd): is the test bench running?");
  return taskbar;
}

bool TaskbarVisible() { return IsWindowVisible(Taskbar()) != FALSE; }
void ShowTaskbar() { ShowWindow(Taskbar(), SW_SHOWNA); }
void HideTaskbar() { ShowWindow(Taskbar(), SW_HIDE); }

}  // namespace e2e
