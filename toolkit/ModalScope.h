// While a modal box or dialog is up, the application's other windows are disabled; afterwards
// those (and only those) are enabled again and the window that was active before is active again.
#pragma once

#include <windows.h>

#include <vector>

namespace toolkit {

class ModalScope {
 public:
  // Disables the visible, enabled top-level windows of this thread except `keep`.
  explicit ModalScope(HWND keep);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  HWND previous_;
  std::vector<HWND> disabled_;
};

}  // namespace toolkit
