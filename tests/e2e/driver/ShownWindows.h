// The top-level windows of a program's thread as each was at the moment it was shown, recorded
// inside that program by a hook of the tests' (ShownWindowsHook.cpp) as the window is told it has
// been shown (WM_WINDOWPOSCHANGED with SWP_SHOWWINDOW; Wine 8 raises no EVENT_OBJECT_SHOW): a window
// looked at afterwards may have been moved since, and the order of what moved it does not matter.
#pragma once

#include <windows.h>

#include <vector>

#include "support/Owners.h"
#include "toolkit/Raii.h"

namespace e2e {

// Between the hook and the driver: shared memory named by the hooked thread's id.
inline constexpr wchar_t kShownWindowsPrefix[] = L"Local\\mildan-tests.ShownWindows.";
struct ShownWindow {
  ULONG window;  // the handle's value: the same in every process
  RECT bounds;
};
struct ShownWindowsRecord {
  volatile LONG count;  // entries written whole; the hook raises it after each
  ShownWindow shown[256];
};

class ShownWindows {
 public:
  // Records from now until destroyed: given the thread of a process started suspended, from its
  // first window on.
  explicit ShownWindows(DWORD threadId);

  // The window's bounds as it was first shown; DriverError when it has not been within the timeout.
  RECT BoundsWhenShown(HWND window) const;

 private:
  static void Unhook(HHOOK hook) { UnhookWindowsHookEx(hook); }
  static void Unmap(ShownWindowsRecord* view) { UnmapViewOfFile(view); }

  toolkit::KernelHandle mapping_;
  toolkit::Unique<ShownWindowsRecord*, Unmap> record_;
  testing_support::ModuleHandle module_;
  toolkit::Unique<HHOOK, Unhook> hook_;  // released first
};

}  // namespace e2e
