/*
 * Asks the system which window of a thread has the focus, and polls until keyboard input would
 * reach a given window.
 */
#include "Focus.h"

#include "WindowInfo.h"

namespace e2e {
namespace {

GUITHREADINFO GuiThreadInfo(DWORD threadId) {
  GUITHREADINFO info{};
  // GetGUIThreadInfo() fails unless cbSize is set; on failure the zeroed struct makes both handles
  // null.
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(threadId, &info)) return GUITHREADINFO{};
  return info;
}

}  // namespace

HWND FocusOf(DWORD threadId) { return GuiThreadInfo(threadId).hwndFocus; }
HWND ActiveOf(DWORD threadId) { return GuiThreadInfo(threadId).hwndActive; }

void WaitForFocus(HWND window, Milliseconds timeout) {
  WaitUntil(
      [&] {
        // Keys go to the focus of the foreground window's thread.
        const DWORD thread = ThreadOf(window);
        // The foreground test is needed too: a thread can have a focus window of its own while
        // another thread has the foreground.
        return IsWindow(window) && FocusOf(thread) == window && ThreadOf(GetForegroundWindow()) == thread;
      },
      [&] {
        const HWND focus = FocusOf(ThreadOf(window));
        const HWND foreground = GetForegroundWindow();
        return "the focus in " + Describe(window) + "\n  its thread's focus: " +
               (focus ? Describe(focus) : "none") + "\n  foreground: " + (foreground ? Describe(foreground) : "none");
      },
      timeout);
}

}  // namespace e2e
