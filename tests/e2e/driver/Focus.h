// Where keyboard input goes. Keys sent as soon as a new window is found can be lost, so tests
// wait until the focus has reached the window they type into.
#pragma once

#include <windows.h>

#include "Wait.h"

namespace e2e {

HWND FocusOf(DWORD threadId);   // GetGUIThreadInfo(threadId).hwndFocus; 0 for the foreground thread
HWND ActiveOf(DWORD threadId);  // GetGUIThreadInfo(threadId).hwndActive

// Until the window has its thread's focus and that thread has the foreground window, that is,
// until keys sent now reach it.
void WaitForFocus(HWND window, Milliseconds timeout = kDefaultTimeout);

}  // namespace e2e
