// A shell shortcut (.lnk) to this executable, in its folder: written, read back and removed with
// the shell's own link object. Needs COM initialised on the calling thread.
#pragma once

#include <windows.h>

#include <string>

// Saves the shortcut at path with that key (IShellLink::SetHotkey's form; 0: none). Raises the
// system's text when the link object cannot be made, "<path> に書き込めません" when it cannot be saved.
void SaveProgramShortcut(const std::wstring& path, WORD hotKey);

struct ShortcutTarget {
  bool found = false;  // a shortcut that the link object reads
  std::wstring path;   // what it starts
  WORD hotKey = 0;
  bool thisExecutable = false;  // this executable, the whole path compared without regard to case
};

// What the shortcut at path starts. Raises the system's text when the link object cannot be made.
ShortcutTarget ReadProgramShortcut(const std::wstring& path);

// Deletes the file at path if it is there. Raises "<path> を削除できません".
void DeleteShortcutFile(const std::wstring& path);
