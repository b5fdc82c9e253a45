// The desktop's taskbar ("Shell_TrayWnd"), which the lock hides and must show again.
#pragma once

#include <windows.h>

namespace e2e {

HWND Taskbar();  // throws when the desktop has none
// Whether another program's window is visible once its thread has taken the show and hide
// requests sent to it before: the lock sends them without waiting (a hung thread: at once).
bool VisibleOnceTaken(HWND window);
// The same for the taskbar.
bool TaskbarVisible();
void ShowTaskbar();  // SW_SHOWNA: shown without taking the activation
void HideTaskbar();

}  // namespace e2e
