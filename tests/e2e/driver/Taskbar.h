// The desktop's taskbar ("Shell_TrayWnd"), which the lock hides and must show again.
#pragma once

#include <windows.h>

namespace e2e {

HWND Taskbar();  // throws when the desktop has none
// Once the shell has taken the show and hide requests sent to it before (a hung shell: at once).
bool TaskbarVisible();
void ShowTaskbar();  // SW_SHOWNA: shown without taking the activation
void HideTaskbar();

}  // namespace e2e
