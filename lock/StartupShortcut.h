// A shortcut to this executable in the current user's Startup folder, so the lock comes up at logon;
// made at the first run or in the settings, removed in the settings. Windows' own Startup apps
// page (Settings, Task Manager) can keep such a shortcut off without touching it: a value of
// Explorer's StartupApproved\StartupFolder key named after the file, off while its first byte is odd.
#pragma once

#include <string>

// Whether Windows starts this copy at sign-in, and if not, what the shortcut there does instead.
struct StartupRegistration {
  enum Kind { kNone, kThisCopy, kOtherCopy, kTurnedOff } kind = kNone;
  std::wstring otherCopy;  // what the shortcut of another copy starts
};

// Needs COM initialised on the calling thread. Raises toolkit::Exception: the system's text when
// the shell link cannot be made, our own texts for the Startup value.
StartupRegistration ReadStartupRegistration();

// Writes the shortcut (over one to another copy) and turns it on in Windows' Startup apps. Needs
// COM. Raises the system's text when the shell link cannot be made, our own texts for the Startup
// value, the save and the Startup apps value.
void CreateStartupShortcut();

// Deletes the shortcut if it starts this copy: another copy's stays. Needs COM. Raises our texts
// for the Startup value and the deletion.
void RemoveStartupShortcut();
