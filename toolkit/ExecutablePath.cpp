#include "ExecutablePath.h"

#include <windows.h>

namespace toolkit {

std::string ExecutablePath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

}  // namespace toolkit
