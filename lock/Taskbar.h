// The shell's taskbar, hidden while the desktop is locked. Both look the window up anew
// and do nothing when there is none.
#pragma once

#include <windows.h>

void HideTaskbar();
void ShowTaskbar();

// Whether a message is the shell's announcement of a new taskbar ("TaskbarCreated").
bool IsTaskbarCreatedMessage(UINT message);
