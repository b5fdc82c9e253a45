#include "Taskbar.h"

#include <algorithm>

namespace {
HWND FindTaskbar() { return FindWindowA("Shell_TrayWnd", nullptr); }

// The taskbars are the shell's windows: a show request is posted to its thread, never waited for,
// so that a shell that stops answering holds nothing of the lock up. The requests are taken in
// the order they were posted, once the shell answers again.
void ShowAsync(HWND window, int command) {
  if (window) ShowWindowAsync(window, command);
}
}  // namespace

void HideTaskbar() {
  const HWND taskbar = FindTaskbar();
  ShowAsync(taskbar, SW_SHOWNOACTIVATE);
  ShowAsync(taskbar, SW_HIDE);
}

void ShowTaskbar() { ShowAsync(FindTaskbar(), SW_SHOWNA); }

bool IsTaskbarCreatedMessage(UINT message) {
  static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  return taskbarCreated != 0 && message == taskbarCreated;
}

void HideTaskbarIfShown() {
  // Called twice a second while locked: the window found last is asked first (one call to the
  // system), and looked for again only when it has gone (a restarted shell). A top-level window is
  // visible when its own style says so.
  static HWND seen = nullptr;
  LONG style = seen ? GetWindowLongW(seen, GWL_STYLE) : 0;
  if (style == 0) {
    seen = FindTaskbar();
    style = seen ? GetWindowLongW(seen, GWL_STYLE) : 0;
  }
  if (!(style & WS_VISIBLE)) return;
  seen = FindTaskbar();  // a handle of a window gone may have been given to another
  if (seen && IsWindowVisible(seen)) HideTaskbar();
}

void SecondaryTaskbarsHidden::HideVisible() {
  for (HWND taskbar = nullptr; (taskbar = FindWindowExA(nullptr, taskbar, "Shell_SecondaryTrayWnd", nullptr));) {
    if (!IsWindowVisible(taskbar)) continue;
    ShowAsync(taskbar, SW_HIDE);
    if (std::find(hidden_.begin(), hidden_.end(), taskbar) == hidden_.end()) hidden_.push_back(taskbar);
  }
}

void SecondaryTaskbarsHidden::ShowAgain() {
  // A taskbar that went with its display meanwhile is gone; a window handle may be reused, so
  // only windows of that class are shown.
  char className[32];
  for (HWND taskbar : hidden_) {
    if (IsWindow(taskbar) && GetClassNameA(taskbar, className, sizeof className) &&
        lstrcmpA(className, "Shell_SecondaryTrayWnd") == 0) {
      ShowAsync(taskbar, SW_SHOWNA);
    }
  }
  hidden_.clear();
}
