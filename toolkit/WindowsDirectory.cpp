/*
 * Asks the system for its Windows directory.
 */
#include "WindowsDirectory.h"

#include <windows.h>

namespace toolkit {

std::wstring WindowsDirectory() {
  wchar_t directory[150];
  const UINT length = GetWindowsDirectoryW(directory, 150);
  // A failed call returns 0, also giving empty.
  return length < 150 ? std::wstring(directory, length) : std::wstring();
}

}  // namespace toolkit
