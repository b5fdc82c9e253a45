#include "Taskbar.h"

#include "DriverError.h"

namespace e2e {

HWND Taskbar() {
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (!taskbar) throw DriverError("the desktop has no taskbar (Shell_TrayWnd): is the test bench running?");
  return taskbar;
}

bool TaskbarVisible() {
  // The lock shows and hides the taskbar asynchronously: a message sent now is taken after the
  // requests sent before it, so the answer is the state once the shell has taken those.
  HWND taskbar = Taskbar();
  SendMessageTimeoutW(taskbar, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  return IsWindowVisible(taskbar) != FALSE;
}
void ShowTaskbar() { ShowWindow(Taskbar(), SW_SHOWNA); }
void HideTaskbar() { ShowWindow(Taskbar(), SW_HIDE); }

}  // namespace e2e
