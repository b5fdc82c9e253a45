#include "Taskbar.h"

#include <algorithm>

HWND FindPrimaryTaskbar() noexcept { return FindWindowA("Shell_TrayWnd", nullptr); }

bool IsSecondaryTaskbar(HWND window) noexcept {
  // A window handle may be reused: only a window of that class is one.
  char className[sizeof kSecondaryTaskbarClass + 1];
  return IsWindow(window) && GetClassNameA(window, className, sizeof className) &&
         lstrcmpA(className, kSecondaryTaskbarClass) == 0;
}

namespace {

// The taskbars are the shell's windows: a show request is posted to its thread, never waited for,
// so that a shell that stops answering holds nothing of the lock up. The requests are taken in
// the order they were posted, once the shell answers again.
void ShowAsync(HWND window, int command) {
  if (window) ShowWindowAsync(window, command);
}
}  // namespace

void HideTaskbar() {
  const HWND taskbar = FindPrimaryTaskbar();
  ShowAsync(taskbar, SW_SHOWNOACTIVATE);
  ShowAsync(taskbar, SW_HIDE);
}

void ShowTaskbar() { ShowAsync(FindPrimaryTaskbar(), SW_SHOWNA); }

bool IsTaskbarCreatedMessage(UINT message) {
  // Registered at the first message; a constant-initialised static needs no guard (and so none of
  // the thread library that a guarded one brings into the executable).
  static UINT taskbarCreated = 0;
  if (taskbarCreated == 0) taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  return taskbarCreated != 0 && message == taskbarCreated;
}

void HideTaskbarIfShown() {
  // Called twice a second while locked: the window found last is asked first (one call to the
  // system), and looked for again only when it has gone (a restarted shell). A top-level window is
  // visible when its own style says so.
  static HWND seen = nullptr;
  LONG style = seen ? GetWindowLongW(seen, GWL_STYLE) : 0;
  if (style == 0) {
    seen = FindPrimaryTaskbar();
    style = seen ? GetWindowLongW(seen, GWL_STYLE) : 0;
  }
  if (!(style & WS_VISIBLE)) return;
  seen = FindPrimaryTaskbar();  // a handle of a window gone may have been given to another
  if (seen && IsWindowVisible(seen)) ShowAsync(seen, SW_HIDE);
}

void SecondaryTaskbarsHidden::HideVisible() {
  ForEachSecondaryTaskbar([this](HWND taskbar) {
    if (!IsWindowVisible(taskbar)) return;
    ShowAsync(taskbar, SW_HIDE);
    if (std::find(hidden_.begin(), hidden_.end(), taskbar) == hidden_.end()) hidden_.push_back(taskbar);
  });
}

void SecondaryTaskbarsHidden::ShowAgain() {
  // A taskbar that went with its display meanwhile is gone.
  for (HWND taskbar : hidden_) {
    if (IsSecondaryTaskbar(taskbar)) ShowAsync(taskbar, SW_SHOWNA);
  }
  hidden_.clear();
}
