// A message box comes up on the dialog display, whatever runs first. On Windows a modal box shows
// itself only once its queue is idle, so the placement that the application posts runs while the
// box is still hidden; Wine shows it first. The test lets the queue run before the box is shown.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "toolkit/Application.h"

namespace {

bool IsBox(HWND window) {
  wchar_t name[8];
  return GetClassNameW(window, name, 8) && lstrcmpW(name, L"#32770") == 0;
}

std::optional<RECT> shownAt;

LRESULT CALLBACK AsOnWindows(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && IsBox(call->hwnd)) {
    if (call->message == WM_INITDIALOG && !IsWindowVisible(call->hwnd)) {
      // Placed by the system, not yet shown: what was posted before the box runs now.
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    } else if (call->message == WM_WINDOWPOSCHANGED &&
               (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW)) {
      RECT bounds;
      GetWindowRect(call->hwnd, &bounds);
      shownAt = bounds;
      PostMessageW(call->hwnd, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ReleaseHook(HHOOK hook) { UnhookWindowsHookEx(hook); }

// The right half of the display: the system centres a box on the display, across its middle.
TEST(MessageBoxPlacement, ABoxPlacedWhileHiddenIsShownOnTheDialogDisplay) {
  toolkit::TApplication application;
  application.Initialize();
  const RECT display{GetSystemMetrics(SM_CXSCREEN) / 2, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  application.SetDialogDisplay(display);
  const toolkit::Unique<HHOOK, ReleaseHook> hook(
      SetWindowsHookExW(WH_CALLWNDPROCRET, AsOnWindows, nullptr, GetCurrentThreadId()));
  ASSERT_TRUE(hook);
  shownAt.reset();
  EXPECT_EQ(application.MessageBox(std::string("placed before it is shown"), std::string("mildan test"), MB_OK), IDOK);
  ASSERT_TRUE(shownAt);
  EXPECT_TRUE(shownAt->left >= display.left && shownAt->right <= display.right && shownAt->top >= display.top &&
              shownAt->bottom <= display.bottom)
      << "shown at (" << shownAt->left << "," << shownAt->top << ")-(" << shownAt->right << "," << shownAt->bottom
      << ")";
}

}  // namespace
