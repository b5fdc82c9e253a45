#include "ModalScope.h"

namespace toolkit {

ModalScope::ModalScope(HWND keep) : keep_(keep), previous_(GetActiveWindow()) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM self) -> BOOL {
        auto* scope = reinterpret_cast<ModalScope*>(self);
        if (window != scope->keep_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
          scope->disabled_.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(this));
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

ModalScope::~ModalScope() {
  for (HWND window : disabled_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  if (previous_ && IsWindow(previous_) && IsWindowVisible(previous_)) SetActiveWindow(previous_);
}

}  // namespace toolkit
