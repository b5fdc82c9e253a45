// The desktop's taskbar ("Shell_TrayWnd"), which the lock hides and must show again, and other
// windows that the lock shows and hides without waiting.
#pragma once

#include <windows.h>

namespace e2e {

HWND Taskbar();  // throws when the desktop has none
// Once the window's thread has taken the show and hide requests sent to it before (a thread that
// does not answer: at once).
bool VisibleOnceTaken(HWND window);
// VisibleOnceTaken of the taskbar.
bool TaskbarVisible();
void ShowTaskbar();  // SW_SHOWNA: shown without taking the activation
void HideTaskbar();

}  // namespace e2e
