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

bool IsTaskbarCreatedMessage(UINT message) {
  static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  return taskbarCreated != 0 && message == taskbarCreated;
}
