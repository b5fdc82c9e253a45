// A shortcut (.lnk) read back through the shell's own link object, in UTF-16; and one written as
// another copy of the program would have written it.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

struct ShortcutContent {
  std::wstring target;
  std::wstring workingDirectory;
  WORD hotKey = 0;  // IShellLink::GetHotkey's
};

// Loads the file with IPersistFile and asks IShellLinkW; DriverError when either fails.
ShortcutContent ReadShortcut(const std::wstring& path);

// Saves a shortcut to target with that key; DriverError when it cannot.
void WriteShortcut(const std::wstring& path, const std::wstring& target, WORD hotKey = 0);

}  // namespace e2e
