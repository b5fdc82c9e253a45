// While a modal box or dialog is up, the application's other windows are disabled; afterwards
// those (and only those) are enabled again.
#pragma once

#include <windows.h>

#include <vector>

namespace toolkit {

class TaskWindowsDisabled {
 public:
  // Disables the visible, enabled top-level windows of this thread except `keep`.
  explicit TaskWindowsDisabled(HWND keep = nullptr);
  ~TaskWindowsDisabled();
  TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
  TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;

 private:
  HWND keep_;
  std::vector<HWND> disabled_;
};

}  // namespace toolkit
