#include "Taskbar.h"

#include <windows.h>

namespace {
HWND FindTaskbar() { return FindWindowA("Shell_TrayWnd", nullptr); }
}  // namespace

void HideTaskbar() {
  ShowWindow(FindTaskbar(), SW_SHOWNOACTIVATE);
  ShowWindow(FindTaskbar(), SW_HIDE);
}

void ShowTaskbar() { ShowWindow(FindTaskbar(), SW_SHOWNA); }
