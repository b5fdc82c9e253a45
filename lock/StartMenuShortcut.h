// "ミルダン" in the user's Start menu: a shortcut to this executable that carries the key chosen in
// the settings. Explorer honours a shortcut's key in the Start menu: the key starts mildan, and
// while it runs brings it forward.
#pragma once

#include <windows.h>

// The key of this copy's shortcut (IShellLink::SetHotkey's form); 0 when there is none, or the
// shortcut there starts another copy. Needs COM. Raises our texts for the "Programs" value.
WORD StartMenuShortcutKey();

// With a key, writes the shortcut with it (over another copy's); with 0, deletes this copy's
// shortcut. The shell is told, so that the key works at once. Needs COM. Raises the system's text
// when the shell link cannot be made, our own for the "Programs" value, the save and the deletion.
void SetStartMenuShortcutKey(WORD key);
