// A shortcut (.lnk) read back through the shell's own link object, in UTF-16.
#pragma once

#include <string>

namespace e2e {

struct ShortcutContent {
  std::wstring target;
  std::wstring workingDirectory;
};

// Loads the file with IPersistFile and asks IShellLinkW; DriverError when either fails.
ShortcutContent ReadShortcut(const std::wstring& path);

}  // namespace e2e
