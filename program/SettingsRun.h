// The settings' run of the program ("mildan.exe /settings"): the password, then the settings
// dialog. Nothing of the lock runs: no cover, the taskbar untouched, no watcher, and neither the
// lock's one-lock mark nor its hand-over to a running lock.
#pragma once

// The program's exit code.
int RunSettings();
