/*
 * Holds the modal state for one scope, from a list of windows gathered before any is disabled.
 */
#include "ModalScope.h"

#include "Window.h"

namespace toolkit {

ModalScope::ModalScope(HWND keep) : previous_(GetActiveWindow()) {
  for (HWND window : UsableWindowsOfThisThread()) {
    if (window != keep) disabled_.push_back(window);
  }
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

ModalScope::~ModalScope() {
  for (HWND window : disabled_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  // Comes after the enabling loop, as previous_ may be among the disabled windows.
  if (previous_ && IsWindow(previous_) && IsWindowVisible(previous_)) SetActiveWindow(previous_);
}

}  // namespace toolkit
