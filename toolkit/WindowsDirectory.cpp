#include "WindowsDirectory.h"

#include <windows.h>

namespace toolkit {

std::string WindowsDirectory() {
  char directory[150];
  const UINT length = GetWindowsDirectoryA(directory, sizeof directory);
  return length < sizeof directory ? std::string(directory, length) : std::string();
}

}  // namespace toolkit
