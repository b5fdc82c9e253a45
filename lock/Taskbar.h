// The shell's taskbar, hidden while the desktop is locked. Both look the window up anew
// and do nothing when there is none.
#pragma once

void HideTaskbar();
void ShowTaskbar();
