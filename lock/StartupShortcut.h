// A shortcut to this executable in the current user's Startup folder, so the lock comes up at logon;
// made at the first run or in the settings, removed in the settings.
#pragma once

// Needs COM initialised on the calling thread. Raises toolkit::Exception: the system's text when
// the shell link cannot be made, our own texts for the Startup value and the save.
void CreateStartupShortcut();

// Whether the shortcut is in the Startup folder; not when no Startup folder is named. Raises our
// texts for the Startup value.
bool StartupShortcutExists();

// Deletes the shortcut if it is there. Raises our texts for the Startup value and the deletion.
void RemoveStartupShortcut();
