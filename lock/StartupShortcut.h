// A shortcut to this executable in the current user's Startup folder, so the lock comes up at logon.
#pragma once

// Needs COM initialised on the calling thread. Raises toolkit::Exception with the system's texts.
void CreateStartupShortcut();
