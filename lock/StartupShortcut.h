// A shortcut to this executable in the current user's Startup folder, so the lock comes up at logon.
#pragma once

// Needs COM initialised on the calling thread. Raises toolkit::Exception: the system's text when
// the shell link cannot be made, our own texts for the Startup value and the save.
void CreateStartupShortcut();
