// The watcher: a second process of the same executable that shows the hidden taskbars again when
// the lock's process ends, however it ends (a kill from outside runs no code of the lock). It
// makes no window, waits on the lock's process and ends right after it; killed alone, it leaves
// the lock as it is.
#pragma once

#include <optional>
#include <string_view>

#include "TaskbarRestore.h"

// Starts the watcher of this process. Raises the system's error text.
void StartTaskbarWatcher(HiddenTaskbars hidden);

// The watcher's part of the program: for its own command line, waits for the lock's process to
// end, shows the taskbars and gives the exit code; nothing for any other command line.
std::optional<int> RunAsTaskbarWatcher(std::string_view commandLine);
