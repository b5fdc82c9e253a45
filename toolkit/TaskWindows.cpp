/*
 * Collects the thread's usable windows through an enumeration callback, disables them, and enables
 * the same list at scope end.
 */
#include "TaskWindows.h"

namespace toolkit {

TaskWindowsDisabled::TaskWindowsDisabled(HWND keep) : keep_(keep) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM self) -> BOOL {
        // A lambda without captures reaches the object through its LPARAM.
        auto* disabler = reinterpret_cast<TaskWindowsDisabled*>(self);
        if (window != disabler->keep_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
          disabler->disabled_.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(this));
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

TaskWindowsDisabled::~TaskWindowsDisabled() {
  for (HWND window : disabled_) {
    // A window may have been destroyed while the scope lasted.
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

}  // namespace toolkit
